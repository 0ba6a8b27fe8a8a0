# Checks a manual page: `mandoc -T lint -W warning` prints nothing, and `man -l` renders it
# without a warning and with each EXPECT text (separated by "|") on the page.
#   cmake -DPAGE=FILE [-DMANDOC=PROGRAM] [-DMAN=PROGRAM] [-DEXPECT=A|B] -P check_manpage.cmake
if(MANDOC)
  execute_process(COMMAND ${MANDOC} -T lint -W warning ${PAGE}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "mandoc finds fault with ${PAGE} (status ${status}):\n${output}")
  endif()
endif()
if(MAN)
  set(ENV{MANPAGER} cat)
  set(ENV{PAGER} cat)
  set(ENV{MANWIDTH} 80)
  execute_process(COMMAND ${MAN} --warnings -l ${PAGE}
                  OUTPUT_VARIABLE page ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "man -l ${PAGE} failed (status ${status}):\n${errors}")
  endif()
  # The terminal rendering marks bold and underlined letters with backspaces.
  string(REGEX REPLACE ".\b" "" page "${page}")
  string(REPLACE "|" ";" expected "${EXPECT}")
  foreach(text IN LISTS expected)
    string(FIND "${page}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "man -l ${PAGE} does not show '${text}':\n${page}")
    endif()
  endforeach()
endif()
