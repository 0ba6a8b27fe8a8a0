# Runs the front end once and checks its exit status and output against what the command-line
# table says its words give (command_line_row.cmake).
#
#   cmake -DPROGRAM=... [-DEMULATOR=...] -DTABLE=command_lines.txt -DEXPECT_EXIT=N
#         -DEXPECT_STREAM=(STDOUT|STDERR) -P run_front_end.cmake -- WORD...
#
# With STDOUT the table's text is the whole of standard output, ended by a line end, and standard
# error must stay empty; with STDERR it is a part of standard error, and standard output must stay
# empty. The words follow "--" so that none of them is taken for an option of cmake itself.

foreach(required PROGRAM TABLE EXPECT_EXIT EXPECT_STREAM)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_front_end.cmake needs -D${required}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/command_line_row.cmake)

set(words "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND words "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
command_line_text("${TABLE}" "${words}" expected)

execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} ${words}
  RESULT_VARIABLE exit_status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
# Files and pipes get the same bytes on every platform, lines ending in "\n" alone.

set(problems "")
if(NOT exit_status STREQUAL EXPECT_EXIT)
  string(APPEND problems "exit status ${exit_status}, expected ${EXPECT_EXIT}\n")
endif()
if(EXPECT_STREAM STREQUAL "STDOUT")
  if(NOT expected MATCHES "\n$")
    string(APPEND expected "\n")
  endif()
  if(NOT out STREQUAL "${expected}")
    string(APPEND problems "standard output differs, expected:\n${expected}")
  endif()
  if(NOT err STREQUAL "")
    string(APPEND problems "standard error should be empty\n")
  endif()
elseif(EXPECT_STREAM STREQUAL "STDERR")
  string(FIND "${err}" "${expected}" found)
  if(found EQUAL -1)
    string(APPEND problems "standard error lacks: ${expected}\n")
  endif()
  if(NOT out STREQUAL "")
    string(APPEND problems "standard output should be empty\n")
  endif()
else()
  message(FATAL_ERROR "EXPECT_STREAM is STDOUT or STDERR, not ${EXPECT_STREAM}")
endif()

if(problems)
  list(JOIN words " " command_line)
  message(FATAL_ERROR "ravlet ${command_line}\n${problems}"
                      "--- standard output ---\n${out}--- standard error ---\n${err}")
endif()
