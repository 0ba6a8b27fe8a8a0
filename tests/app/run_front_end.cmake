# Runs the front end once and checks its exit status and output.
#
#   cmake -DPROGRAM=... [-DEMULATOR=...] -DEXPECT_EXIT=N
#         (-DEXPECT_STDOUT=LINE | -DEXPECT_STDERR=PART) -P run_front_end.cmake -- WORD...
#
# EXPECT_STDOUT is the whole of standard output, one line, and standard error must stay empty;
# EXPECT_STDERR is a part of standard error, and standard output must stay empty. The words
# follow "--" so that none of them is taken for an option of cmake itself.

foreach(required PROGRAM EXPECT_EXIT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_front_end.cmake needs -D${required}=...")
  endif()
endforeach()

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
if(DEFINED EXPECT_STDOUT)
  if(NOT out STREQUAL "${EXPECT_STDOUT}\n")
    string(APPEND problems "standard output differs, expected:\n${EXPECT_STDOUT}\n")
  endif()
  if(NOT err STREQUAL "")
    string(APPEND problems "standard error should be empty\n")
  endif()
endif()
if(DEFINED EXPECT_STDERR)
  string(FIND "${err}" "${EXPECT_STDERR}" found)
  if(found EQUAL -1)
    string(APPEND problems "standard error lacks: ${EXPECT_STDERR}\n")
  endif()
  if(NOT out STREQUAL "")
    string(APPEND problems "standard output should be empty\n")
  endif()
endif()

if(problems)
  list(JOIN words " " command_line)
  message(FATAL_ERROR "ravlet ${command_line}\n${problems}"
                      "--- standard output ---\n${out}--- standard error ---\n${err}")
endif()
