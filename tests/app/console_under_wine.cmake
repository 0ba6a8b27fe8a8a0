# Runs the Windows front end in a Wine console and checks what the console shows.
#
#   cmake -DPROBE=console_probe.exe -DPROGRAM=ravlet.exe -DCODE_PAGE=N
#         -DEXPECT_EXIT=N -DEXPECT_SHOWN=TEXT -P console_under_wine.cmake -- WORD...
#
# Wine gives a program started in a terminal a console of its own, which turns what the program
# writes to it into the terminal's UTF-8; `script` provides the terminal. Text written as UTF-16
# (WriteConsoleW) shows as typed whatever the console's code page, while bytes written with
# WriteFile would show one character per byte of that code page. The probe sets the code page
# first, runs the program, and reports its exit status and the code page it left.

foreach(required PROBE PROGRAM CODE_PAGE EXPECT_EXIT EXPECT_SHOWN)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "console_under_wine.cmake needs -D${required}=...")
  endif()
endforeach()
find_program(SCRIPT script REQUIRED)
find_program(WINE wine REQUIRED)

set(words "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    string(APPEND words " ${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()

# As cmake/wine_retry.sh does for the other tests: only a run that Wine did not start at all
# (a failure status, nothing shown) is tried again, up to three tries, each retry logged.
set(ENV{LC_ALL} C.UTF-8)
foreach(attempt 1 2 3)
  execute_process(
    COMMAND ${SCRIPT} -qec "${WINE} ${PROBE} ${CODE_PAGE} ${PROGRAM}${words}" /dev/null
    INPUT_FILE /dev/null
    RESULT_VARIABLE status
    OUTPUT_VARIABLE shown
    ERROR_VARIABLE shown)
  if(status EQUAL 0 OR NOT shown STREQUAL "" OR attempt EQUAL 3)
    break()
  endif()
  if(DEFINED ENV{RAVLET_WINE_RETRY_LOG})
    string(TIMESTAMP now "%H:%M:%S")
    file(APPEND "$ENV{RAVLET_WINE_RETRY_LOG}"
         "${now} attempt ${attempt}: status ${status}, nothing shown: console probe${words}\n")
  endif()
endforeach()

set(problems "")
if(NOT status EQUAL 0)
  string(APPEND problems "the probe failed (${status})\n")
endif()
string(FIND "${shown}" "${EXPECT_SHOWN}" found)
if(found EQUAL -1)
  string(APPEND problems "the console does not show: ${EXPECT_SHOWN}\n")
endif()
set(report "[probe] exit ${EXPECT_EXIT}, code page ${CODE_PAGE}")
string(FIND "${shown}" "${report}" found)
if(found EQUAL -1)
  string(APPEND problems "expected the probe to report: ${report}\n")
endif()
if(problems)
  message(FATAL_ERROR "ravlet${words} in a console with code page ${CODE_PAGE}\n${problems}"
                      "--- the terminal ---\n${shown}")
endif()
