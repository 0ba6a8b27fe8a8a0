# The samples checker on a document of its own (fixture/samples.md, one of whose samples is
# stale), run on a copy so that no update run rewrites the fixture itself:
#   cmake -DCHECKER=check_samples.cmake -DFIXTURE=DIR -DWORK=DIR -P checker_test.cmake
# Checking must fail and name the stale sample with today's text and the document's; rewriting
# must change that sample alone (fixture/samples.rewritten.md), after which checking passes.
cmake_minimum_required(VERSION 3.25)

set(copy ${WORK}/samples.md)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${FIXTURE}/samples.md ${copy})
set(check ${CMAKE_COMMAND} -DDOCUMENT=${copy} "-DPROGRAMS=cmake=${CMAKE_COMMAND}"
          -P ${CHECKER})

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RAVLET_UPDATE_GOLDEN ${check}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "samples.md:13: `$ cmake -E echo 'stale [text]' now` shows today:\n"
           "stale [text] now\n-- where samples.md has:\nstale [text] then\n")
string(JOIN "" report ${report})
string(FIND "${err}" "${report}" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "checking a stale sample gave status ${status} and:\n${out}${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env RAVLET_UPDATE_GOLDEN=1 ${check}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${copy} rewritten)
file(READ ${FIXTURE}/samples.rewritten.md expected)
if(NOT status EQUAL 0 OR NOT rewritten STREQUAL expected)
  message(FATAL_ERROR "rewriting gave status ${status}, ${out}${err}and this document:\n"
                      "${rewritten}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RAVLET_UPDATE_GOLDEN ${check}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "3 samples of samples.md")
  message(FATAL_ERROR "the rewritten document does not check: status ${status}\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
