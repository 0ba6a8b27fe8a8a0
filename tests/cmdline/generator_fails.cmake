# Runs GENERATOR into OUTPUT_DIR where it cannot write and expects status 1, the reason on
# standard error and nothing on standard output. Without BLOCKED_FILE, OUTPUT_DIR cannot be
# created; with it, OUTPUT_DIR is made afresh holding a folder of that name, which stands where
# the generator would write a file.
if(DEFINED BLOCKED_FILE)
  file(REMOVE_RECURSE ${OUTPUT_DIR})
  file(MAKE_DIRECTORY ${OUTPUT_DIR}/${BLOCKED_FILE})
  set(reason "cannot write ${OUTPUT_DIR}/${BLOCKED_FILE}")
else()
  set(reason "cannot create ${OUTPUT_DIR}: ")
endif()
execute_process(COMMAND ${GENERATOR} ${OUTPUT_DIR} 2000-01-01
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED BLOCKED_FILE)
  file(REMOVE_RECURSE ${OUTPUT_DIR})
endif()
string(FIND "${err}" "${reason}" at)
if(NOT status EQUAL 1 OR NOT at EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "expected status 1 and \"${reason}...\" on standard error; got status "
                      "${status}, standard error \"${err}\", standard output \"${out}\"")
endif()
