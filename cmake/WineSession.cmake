# Read by CTest, before it asks any test program for its tests, when the programs run under Wine.
#
# The first Wine program of a session starts the session's background processes (services.exe,
# winedevice.exe and others), and they inherit its standard output. Started by a test program,
# they keep CTest waiting on that test until the session ends: seconds at every restart of the
# server, for good with a persistent server, and past the five seconds that listing the tests of
# a program may take. Started here, with nothing open to hold, one session serves the whole run;
# the server outlives its last program by half a minute so that no gap between tests ends it.
# A new Wine prefix is set up here too, which takes longer than any test.

find_program(RAVLET_WINESERVER wineserver)
find_program(RAVLET_WINE wine)
if(NOT RAVLET_WINESERVER OR NOT RAVLET_WINE)
  message(WARNING "wine or wineserver not found: the Windows tests cannot run")
  return()
endif()

# The server needs the prefix directory to exist; wineboot fills it.
if(DEFINED ENV{WINEPREFIX})
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
else()
  file(MAKE_DIRECTORY "$ENV{HOME}/.wine")
endif()
# Fails harmlessly when a server for this prefix is already running.
execute_process(COMMAND ${RAVLET_WINESERVER} -p30
                INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND ${RAVLET_WINE} wineboot --init
                INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                RESULT_VARIABLE wineboot_status)
if(NOT wineboot_status EQUAL 0)
  message(WARNING "wineboot --init failed (${wineboot_status}): the Windows tests may not start")
endif()
