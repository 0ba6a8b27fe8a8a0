# What the command-line table (tests/cli/golden/command_lines.txt) says a command line gives, for
# the scripts that run the front end as a process: what they expect is read from the reviewed
# table that update-golden rewrites, so that a field added to a record or a message reworded
# changes no test of the front end.
#
#   command_line_text(TABLE WORDS OUT)
#
# sets OUT to the text of the row whose words are WORDS (a list): a record's debug rendering, or
# the message (or display text) of a failure, unquoted. Help rows name a page rather than hold a
# text, so they are refused; so are words with a quote, a backslash or a control character, which
# the table writes with escapes: the script finds a row by its words as typed.

function(command_line_text table words out)
  set(head "")
  foreach(word IN LISTS words)
    if(word MATCHES "[\"\\\\\t\r\n]")
      message(FATAL_ERROR "the word '${word}' is written with escapes in the table: pick another")
    endif()
    string(APPEND head "\"${word}\" ")
  endforeach()
  string(APPEND head "=> ")

  file(READ "${table}" content)
  string(FIND "\n${content}" "\n${head}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${table} has no row for the words ${head}: add one and run update-golden")
  endif()
  string(LENGTH "${head}" head_size)
  math(EXPR at "${at} + ${head_size}")
  string(SUBSTRING "${content}" ${at} -1 outcome)
  string(FIND "${outcome}" "\n" end)
  string(SUBSTRING "${outcome}" 0 ${end} outcome)

  if(outcome MATCHES "^record (.*)$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(outcome MATCHES "^fails [A-Za-z]+ \"(.*)\"$")
    # The message as the debug rendering quotes a text. Only the escapes of a quote, a backslash
    # and a line end are read; any other means a text this script cannot compare as it is.
    string(ASCII 1 placeholder)
    string(REPLACE "\\\\" "${placeholder}" text "${CMAKE_MATCH_1}")
    string(REPLACE "\\\"" "\"" text "${text}")
    string(REPLACE "\\n" "\n" text "${text}")
    if(text MATCHES "\\\\")
      message(FATAL_ERROR "the row for ${head} holds an escape this script does not read")
    endif()
    string(REPLACE "${placeholder}" "\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "the row for ${head} gives no text to compare: ${outcome}")
  endif()
endfunction()
