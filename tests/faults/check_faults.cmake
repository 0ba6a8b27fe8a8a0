# Compiles the probe of definition faults once with every fault on and checks what the compiler
# says of each (the probe's opening comment says what is asked and how to add a fault):
#   cmake -DCOMPILER=c++ -DSTANDARD=-std=c++23 -DINCLUDE=dir -DNO_ERROR_LIMIT=-fmax-errors=0
#         -DPROBE=definition_faults.cpp -P check_faults.cmake
# Every fault is checked, and every one that fails is told, before the script fails.
cmake_minimum_required(VERSION 3.25)

# A CMake list is split at ';' but not at a ';' after a backslash or within square brackets, and
# compiler output and C++ source hold all three: while text is a list of lines, each of them
# stands as a control character. Text is searched so encoded, and `decoded` only to be shown.
string(ASCII 1 kSemicolon)
string(ASCII 2 kBackslash)
string(ASCII 3 kOpenBracket)
string(ASCII 4 kCloseBracket)

function(lines_of text out)
  string(REPLACE "\\" "${kBackslash}" text "${text}")
  string(REPLACE ";" "${kSemicolon}" text "${text}")
  string(REPLACE "[" "${kOpenBracket}" text "${text}")
  string(REPLACE "]" "${kCloseBracket}" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(decoded text out)
  string(REPLACE "${kBackslash}" "\\" text "${text}")
  string(REPLACE "${kSemicolon}" ";" text "${text}")
  string(REPLACE "${kOpenBracket}" "[" text "${text}")
  string(REPLACE "${kCloseBracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# `text` with every character a regular expression reads as an operator made literal.
function(regex_literal text out)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The faults the probe declares, from its `// fault: Where "id": reason` lines (which may run on
# over further `//` lines) each right above the namespace that holds the fault. Sets, in the
# caller, fault_names (the namespaces), fault_lines (where each opens), fault_places, fault_ids
# (empty for a fault of a whole record, family or enum) and fault_reasons, index-aligned.
function(read_faults probe_lines)
  set(names "")
  set(opening_lines "")
  set(places "")
  set(ids "")
  set(reasons "")
  set(pending "")
  set(number 0)
  foreach(line IN LISTS probe_lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^// fault: (.*)$")
      set(pending "${CMAKE_MATCH_1}")
    elseif(pending STREQUAL "")
      continue()
    elseif(line MATCHES "^// (.*)$")
      string(APPEND pending " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^namespace ([A-Za-z0-9_]+) {$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT pending MATCHES "^([A-Za-z_][A-Za-z0-9_]*)( \"([^\"]*)\")?: (.+)$")
        message(FATAL_ERROR "${PROBE}:${number}: the fault ${name} is not `Where \"id\": reason`")
      endif()
      list(APPEND names "${name}")
      list(APPEND opening_lines "${number}")
      list(APPEND places "${CMAKE_MATCH_1}")
      list(APPEND ids "${CMAKE_MATCH_3}")
      list(APPEND reasons "${CMAKE_MATCH_4}")
      set(pending "")
    else()
      message(FATAL_ERROR "${PROBE}:${number}: a fault's line stands right above its namespace")
    endif()
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${PROBE} declares no fault")
  endif()
  set(fault_names "${names}" PARENT_SCOPE)
  set(fault_lines "${opening_lines}" PARENT_SCOPE)
  set(fault_places "${places}" PARENT_SCOPE)
  set(fault_ids "${ids}" PARENT_SCOPE)
  set(fault_reasons "${reasons}" PARENT_SCOPE)
endfunction()

# The compiler's output cut into its errors, each with what the compiler says of it: g++ puts
# the instantiation it happened in before the error and its notes after it, clang puts both
# after. Include chains are left out: g++ writes one before a note as well. Sets `diagnostics`
# in the caller, a list of the errors, each its lines joined by newlines.
function(cut_diagnostics output_lines)
  set(diagnostics "")
  set(current "")
  set(has_error FALSE)
  foreach(line IN LISTS output_lines)
    if(line MATCHES "^In file included from " OR line MATCHES "^ +from [^ ]+[:,]$")
      continue()
    endif()
    set(is_error FALSE)
    if(line MATCHES ": (fatal )?error: ")
      set(is_error TRUE)
    endif()
    if(has_error AND (is_error OR line MATCHES "^[^ ][^:]*: (In|At) "))
      list(APPEND diagnostics "${current}")
      set(current "")
      set(has_error FALSE)
    endif()
    string(APPEND current "${line}\n")
    if(is_error)
      set(has_error TRUE)
    endif()
  endforeach()
  if(has_error)
    list(APPEND diagnostics "${current}")
  endif()
  set(diagnostics "${diagnostics}" PARENT_SCOPE)
endfunction()

# The first error that names something of the fault's namespace, or "" if none does.
function(first_diagnostic_of name out)
  foreach(diagnostic IN LISTS diagnostics)
    string(FIND "${diagnostic}" "definition_faults::${name}::" at)
    if(at GREATER -1)
      set(${out} "${diagnostic}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The line of the descriptor of field `id` of record `place`, in the namespace `name` that opens at
# `opening_line`: the last line of the record's struct that holds "id", since a fault between two
# fields lies at the later one. "none" if there is none.
function(descriptor_line name opening_line place id out)
  set(found "none")
  set(in_record FALSE)
  set(number 0)
  foreach(line IN LISTS probe_lines)
    math(EXPR number "${number} + 1")
    if(number LESS opening_line)
      continue()
    elseif(line STREQUAL "} // namespace ${name}" OR (in_record AND line STREQUAL "}${kSemicolon}"))
      break()
    elseif(line MATCHES "^struct ${place}[ {]")
      set(in_record TRUE)
    elseif(in_record)
      string(FIND "${line}" "\"${id}\"" at)
      if(at GREATER -1)
        set(found ${number})
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Appends to `failures` in the caller what is wrong with fault `index`, if anything: its first
# error must show the reason and name the place, and for a field the line of its descriptor.
function(check_fault index)
  list(GET fault_names ${index} name)
  list(GET fault_places ${index} place)
  list(GET fault_ids ${index} id)
  list(GET fault_reasons ${index} reason)
  first_diagnostic_of(${name} diagnostic)
  if(diagnostic STREQUAL "")
    list(APPEND failures "${name}: no error names definition_faults::${name}")
    set(failures "${failures}" PARENT_SCOPE)
    return()
  endif()
  set(problems "")
  string(FIND "${diagnostic}" "${reason}" at)
  if(at EQUAL -1)
    list(APPEND problems "the reason \"${reason}\"")
  endif()
  set(qualified "definition_faults::${name}::${place}")
  if(id STREQUAL "")
    if(NOT diagnostic MATCHES "${qualified}[^A-Za-z0-9_]")
      list(APPEND problems "the place ${qualified}")
    endif()
  else()
    regex_literal("${id}" id_pattern) # of the encoded id, as the diagnostic is encoded
    set(field "FieldId<[0-9]+>{\"${id_pattern}\"}")
    if(NOT diagnostic MATCHES "in_field<[^>]*${qualified}, ${field}, ([0-9]+)>")
      list(APPEND problems "the field in_field<${qualified}, FieldId<N>{\"${id}\"}, line>")
    else()
      set(named_line "${CMAKE_MATCH_1}")
      list(GET fault_lines ${index} opening_line)
      descriptor_line(${name} ${opening_line} ${place} "${id}" line)
      if(NOT named_line EQUAL line)
        list(APPEND problems
             "line ${line}, that of the descriptor of \"${id}\" (it names line ${named_line})")
      endif()
    endif()
  endif()
  if(NOT problems STREQUAL "")
    list(JOIN problems " and " missing)
    list(APPEND failures "${name}: its first error lacks ${missing}:\n${diagnostic}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Appends to `failures` in the caller each error that no fault accounts for: one naming a
# namespace that declares no fault (a fault whose line is missing or misspelt would otherwise go
# unchecked), or one before the first that names a fault (a flag the compiler refuses, a header
# it cannot read). An error that names no namespace follows from the one before it: a compiler
# names an instantiation once, at its first error.
function(check_errors_belong_to_faults)
  set(unknown "")
  set(after_a_fault FALSE)
  foreach(diagnostic IN LISTS diagnostics)
    string(REGEX MATCHALL "definition_faults::[A-Za-z0-9_]+::" named "${diagnostic}")
    if(named STREQUAL "" AND NOT after_a_fault)
      list(APPEND failures "an error before any fault's:\n${diagnostic}")
    endif()
    foreach(prefix IN LISTS named)
      set(after_a_fault TRUE)
      string(REGEX REPLACE "^definition_faults::(.*)::$" "\\1" name "${prefix}")
      if(NOT name IN_LIST fault_names AND NOT name IN_LIST unknown)
        list(APPEND unknown "${name}")
        list(APPEND failures "errors name definition_faults::${name}, which declares no fault")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

foreach(input COMPILER STANDARD INCLUDE NO_ERROR_LIMIT PROBE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "check_faults.cmake needs -D${input}=...")
  endif()
endforeach()

file(READ "${PROBE}" probe_text)
lines_of("${probe_text}" probe_lines)
read_faults("${probe_lines}")

# The words the output is cut at are the compiler's English ones.
set(ENV{LC_ALL} C)
execute_process(
  COMMAND "${COMPILER}" ${STANDARD} -fsyntax-only ${NO_ERROR_LIMIT} -fdiagnostics-color=never
          -fmessage-length=0 "-I${INCLUDE}" -DDEFINITION_FAULTS "${PROBE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the probe compiled with its faults on:\n${output}")
elseif(output STREQUAL "")
  message(FATAL_ERROR "${COMPILER} failed without a word (${status})")
endif()
lines_of("${output}" output_lines)
cut_diagnostics("${output_lines}")
if(diagnostics STREQUAL "")
  message(FATAL_ERROR "${COMPILER} failed (${status}) and wrote no error:\n${output}")
endif()

set(failures "")
check_errors_belong_to_faults() # first: an error of no fault's is often why the faults fail
list(LENGTH fault_names count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  check_fault(${index})
endforeach()

if(NOT failures STREQUAL "")
  list(LENGTH failures failed)
  list(JOIN failures "\n\n" told)
  decoded("${told}" told)
  message(NOTICE "${told}\n") # as the compiler wrote it: an error message would be reflowed
  message(FATAL_ERROR "${failed} checks failed, of the probe's ${count} faults")
endif()
message(STATUS "each of the probe's ${count} faults stopped the compilation with its reason")
