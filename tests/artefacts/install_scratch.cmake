# What the install tests share: a scratch folder of their own under TMPDIR (or /tmp) and `run`,
# which runs a command, keeps its output in `output` and, when it fails, stops the test with that
# output and the folder left in place to look at.
#   include(${CMAKE_CURRENT_LIST_DIR}/install_scratch.cmake)
#   install_scratch(NAME)   # sets `work`, a fresh folder name, and `prefix` inside it
macro(install_scratch name)
  if(DEFINED ENV{TMPDIR})
    set(temp $ENV{TMPDIR})
  else()
    set(temp /tmp)
  endif()
  string(RANDOM LENGTH 8 tag)
  set(work ${temp}/${name}-${tag})
  set(prefix ${work}/prefix)
endmacro()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n(kept in ${work})")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()
