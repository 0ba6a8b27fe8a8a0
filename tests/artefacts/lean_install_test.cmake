# The README's install recipe: a fresh build of the source tree with the `release` preset
# (Release, no tests, so it needs neither GoogleTest nor Google Benchmark, which are made
# unfindable here: looking for either fails the configure), installed stripped into a fresh
# prefix; then the examples are built against that prefix and run. Prints the installed sizes.
#   cmake -DSOURCE_ROOT=... [-DMAKE_PROGRAM=...] [-DLAUNCHER=...] -P lean_install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_scratch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/build_targets.cmake)
install_scratch(ravlet-lean-install)

set(tools -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
if(MAKE_PROGRAM)
  list(APPEND tools -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()

file(REMOVE_RECURSE ${work})
ask_for_targets(${work}/build)
execute_process(COMMAND ${CMAKE_COMMAND} --preset release -B ${work}/build ${tools}
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                WORKING_DIRECTORY ${SOURCE_ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the release preset does not configure:\n${output}\n(kept in ${work})")
endif()
file(STRINGS ${work}/build/CMakeCache.txt searched REGEX "^(GTEST|GTest|GMOCK|benchmark)_")
if(searched)
  message(FATAL_ERROR "the configure looked for a test framework: ${searched}")
endif()
# Only what the install copies: the front end (with the library it is made of), the two
# libraries, and the generated files with the generator that writes them.
built_targets(${work}/build targets)
set(expected ravlet ravlet_app ravlet_artefact_writer ravlet_artefacts ravlet_cli ravlet_cmdline
    ravlet_gen)
if(NOT targets STREQUAL "${expected}")
  message(FATAL_ERROR "the release preset builds ${targets}; it should build ${expected}")
endif()
run(${CMAKE_COMMAND} --build ${work}/build)
run(${CMAKE_COMMAND} --install ${work}/build --prefix ${prefix} --strip)

# A stripped front end keeps no symbol table and no debug information.
set(front_end ${prefix}/bin/ravlet)
file(STRINGS ${front_end} sections REGEX "^\\.(symtab|debug_info)$")
if(sections)
  message(FATAL_ERROR "the installed front end is not stripped: ${sections}")
endif()
file(SIZE ${front_end} front_end_size)
file(GLOB_RECURSE installed ${prefix}/*)
set(total 0)
foreach(file IN LISTS installed)
  file(SIZE ${file} size)
  math(EXPR total "${total} + ${size}")
endforeach()
message(STATUS "installed: front end ${front_end_size} bytes, ${total} bytes in all")

run(${CMAKE_COMMAND} -S ${SOURCE_ROOT}/examples -B ${work}/examples ${tools}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${work}/examples)
run(${CMAKE_CTEST_COMMAND} --test-dir ${work}/examples --output-on-failure)
file(REMOVE_RECURSE ${work})
