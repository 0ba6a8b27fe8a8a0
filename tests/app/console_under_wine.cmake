# Runs the Windows front end in a Wine console and checks what the console shows.
#
#   cmake -DPROBE=console_probe.exe -DPROGRAM=ravlet.exe -DCODE_PAGE=N
#         -DTABLE=command_lines.txt -DEXPECT_EXIT=N -P console_under_wine.cmake -- WORD...
#
# The console must show the text that the command-line table says the words give
# (command_line_row.cmake): a record's rendering, or the message of a failure.
#
# Wine gives a program started in a terminal a console of its own, which turns what the program
# writes to it into the terminal's UTF-8; `script` provides the terminal. Text written as UTF-16
# (WriteConsoleW) shows as typed whatever the console's code page, while bytes written with
# WriteFile would show one character per byte of that code page. The probe sets the code page
# first, runs the program, and reports its exit status and the code page it left.

foreach(required PROBE PROGRAM CODE_PAGE TABLE EXPECT_EXIT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "console_under_wine.cmake needs -D${required}=...")
  endif()
endforeach()
find_program(SCRIPT script REQUIRED)
find_program(WINE wine REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/command_line_row.cmake)

set(words "")
set(word_list "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    string(APPEND words " ${CMAKE_ARGV${i}}")
    list(APPEND word_list "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
command_line_text("${TABLE}" "${word_list}" expected_shown)

# As cmake/wine_retry.sh does for the other tests: only a run that Wine did not start at all
# (a failure status, nothing shown) is tried again, up to three tries, each retry logged. The
# console takes the terminal's width, and one of 80 columns would cut a longer record mid-word:
# the terminal is made wide enough for any line compared.
set(ENV{LC_ALL} C.UTF-8)
foreach(attempt 1 2 3)
  execute_process(
    COMMAND ${SCRIPT} -qec "stty cols 1000; ${WINE} ${PROBE} ${CODE_PAGE} ${PROGRAM}${words}"
            /dev/null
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
# The front end lays an error out for the console's width (at most 100 columns), a sentence going
# on under its first word, and the console ends lines in "\r\r\n": what is compared are the
# words, each run of blanks and line ends made one blank.
string(REGEX REPLACE "[ \t\r\n]+" " " shown_words "${shown}")
string(REGEX REPLACE "[ \t\r\n]+" " " expected_words "${expected_shown}")
string(FIND "${shown_words}" "${expected_words}" found)
if(found EQUAL -1)
  string(APPEND problems "the console does not show: ${expected_shown}\n")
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
