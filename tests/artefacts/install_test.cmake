# Installs the build into a fresh prefix outside the source tree, checks that every file is in
# its conventional place, then configures, builds and runs the consumer project against it
# there, with this build's compiler, flags and (cross-building) toolchain and emulator.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=... -DCXX=...
#         -DCXX_FLAGS=... -DBUILD_TYPE=... [-DTOOLCHAIN=...] [-DEMULATOR=...] -DARTEFACTS=ON|OFF
#         -DEXE_SUFFIX=... -DEXAMPLES_DIR=... -P install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_scratch.cmake)
install_scratch(ravlet-install)

file(REMOVE_RECURSE ${work})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

file(GLOB config ${prefix}/lib*/cmake/ravlet/ravletConfig.cmake
     ${prefix}/lib/*/cmake/ravlet/ravletConfig.cmake)
set(expected bin/ravlet${EXE_SUFFIX} include/ravlet/cli/parse.hpp include/ravlet/cmdline/model/command.hpp)
if(ARTEFACTS)
  list(APPEND expected share/man/man1/ravlet.1 share/bash-completion/completions/ravlet
       share/zsh/site-functions/_ravlet share/fish/vendor_completions.d/ravlet.fish)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT config)
  message(FATAL_ERROR "no ravletConfig.cmake under ${prefix}/lib*")
endif()

# The shells find the installed scripts by themselves: bash-completion loads the one named
# after the command from XDG_DATA_DIRS, fish the one in a vendor folder once the command is on
# the PATH. Checked where those shells are installed.
if(ARTEFACTS)
  set(ENV{XDG_DATA_DIRS} ${prefix}/share)
  set(ENV{PATH} "${prefix}/bin:$ENV{PATH}")
  set(loader /usr/share/bash-completion/bash_completion)
  find_program(bash bash)
  if(bash AND EXISTS ${loader})
    run(${bash} --norc --noprofile -c "source ${loader} && __load_completion ravlet && complete -p ravlet")
    if(NOT output MATCHES "-F _ravlet ravlet")
      message(FATAL_ERROR "bash-completion does not load the installed script: ${output}")
    endif()
  endif()
  find_program(fish fish)
  if(fish)
    run(${fish} -c "complete -C'ravlet liv'")
    if(NOT output MATCHES "^live\t")
      message(FATAL_ERROR "fish does not load the installed script: ${output}")
    endif()
  endif()
endif()

file(COPY ${SOURCE_DIR}/consumer DESTINATION ${work})
set(configure ${CMAKE_COMMAND} -S ${work}/consumer -B ${work}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
if(MAKE_PROGRAM)
  list(APPEND configure -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(TOOLCHAIN)
  # A cross toolchain confines package searches to its sysroot: name the package's folder.
  get_filename_component(config_dir ${config} DIRECTORY)
  list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dravlet_DIR=${config_dir})
endif()
run(${configure})
run(${CMAKE_COMMAND} --build ${work}/build)
run(${EMULATOR} ${work}/build/consumer${EXE_SUFFIX})
string(STRIP "${output}" output)
if(NOT output STREQUAL "Whoami")
  message(FATAL_ERROR "the consumer printed '${output}', expected 'Whoami' (kept in ${work})")
endif()

# The examples, as a user copies them, build against the installed package and pass their cases.
list(TRANSFORM configure REPLACE "^${work}/consumer$" "${EXAMPLES_DIR}")
list(TRANSFORM configure REPLACE "^${work}/build$" "${work}/examples")
run(${configure})
run(${CMAKE_COMMAND} --build ${work}/examples)
run(${CMAKE_CTEST_COMMAND} --test-dir ${work}/examples --output-on-failure)
file(REMOVE_RECURSE ${work})
