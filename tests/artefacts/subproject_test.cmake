# Another project that takes ravlet's sources with FetchContent (the consumer_subproject folder)
# builds ravlet's two libraries and nothing more: configured where neither GoogleTest nor Google
# Benchmark can be found, it has no other target of ravlet's, builds in few steps, lists only its
# own test, and installs only its own program. Prints the number of build steps.
#   cmake -DSOURCE_ROOT=... [-DCXX=...] [-DMAKE_PROGRAM=...] [-DLAUNCHER=...]
#         -P subproject_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_scratch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/build_targets.cmake)
install_scratch(ravlet-subproject)

# The libraries' three dozen sources, their precompiled header, two archives and the consumer's
# compile and link, with room for the libraries to grow; with ravlet's tests and programs the
# build takes well over a hundred.
set(kMaxSteps 60)

set(build ${work}/build)
set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer_subproject -B ${build}
    -G Ninja -DRAVLET_TREE=${SOURCE_ROOT} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
if(CXX)
  list(APPEND configure -DCMAKE_CXX_COMPILER=${CXX})
endif()
if(MAKE_PROGRAM)
  list(APPEND configure -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()

file(REMOVE_RECURSE ${work})
ask_for_targets(${build})
run(${configure})
file(STRINGS ${build}/CMakeCache.txt searched REGEX "^(GTEST|GTest|GMOCK|benchmark)_")
if(searched)
  message(FATAL_ERROR "adding ravlet looked for a test framework: ${searched}")
endif()
built_targets(${build} targets)
if(NOT targets STREQUAL "consumer;ravlet_cli;ravlet_cmdline")
  message(FATAL_ERROR "the consumer's build has these targets: ${targets}; "
                      "ravlet should add ravlet_cli and ravlet_cmdline alone")
endif()

run(${CMAKE_COMMAND} --build ${build})
string(REGEX MATCHALL "\\[[0-9]+/[0-9]+\\]" progress "${output}")
list(GET progress -1 last)
string(REGEX REPLACE ".*/([0-9]+)\\]" "\\1" steps ${last})
message(STATUS "a consumer's build: ${steps} steps")
if(steps GREATER kMaxSteps)
  message(FATAL_ERROR "a consumer's build takes ${steps} steps, more than ${kMaxSteps}")
endif()

run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --show-only=json-v1)
string(JSON tests GET "${output}" tests)
string(JSON count LENGTH "${tests}")
set(name "")
if(count EQUAL 1)
  string(JSON name GET "${tests}" 0 name)
endif()
if(NOT name STREQUAL "consumer.whoami")
  message(FATAL_ERROR "the consumer's CTest lists ${count} tests, where its own is the only one")
endif()

run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
if(NOT installed STREQUAL "bin/consumer")
  message(FATAL_ERROR "the consumer's install holds: ${installed}")
endif()
run(${prefix}/bin/consumer)
string(STRIP "${output}" output)
if(NOT output STREQUAL "Whoami")
  message(FATAL_ERROR "the consumer printed '${output}', expected 'Whoami' (kept in ${work})")
endif()
file(REMOVE_RECURSE ${work})
