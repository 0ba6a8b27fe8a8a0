# Cross-compiles for Windows x86-64 with the Debian MinGW-w64 toolchain (posix thread model)
# and runs the results under Wine, so that CTest drives the Windows test programs from Linux.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAVLET_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix variants: the win32 thread model lacks std::thread and std::mutex in g++ 12.
set(CMAKE_C_COMPILER ${RAVLET_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAVLET_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RAVLET_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW sysroot only; build tools come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${RAVLET_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime (libgcc, libstdc++, winpthread): the executables then run under a bare Wine
# prefix without copying MinGW DLLs next to them or onto WINEPATH.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest runs the test programs, and asks them for their tests, through Wine; Wine 8 starts
# 64-bit programs with the plain `wine` loader. wine_retry.sh tries again only when Wine did not
# start a program at all. Without Wine the programs still build.
find_program(RAVLET_WINE wine NO_CMAKE_FIND_ROOT_PATH)
if(RAVLET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_retry.sh)
endif()
