# Runs GENERATOR into OUTPUT_DIR, which cannot be created, and expects status 1 and the reason on
# standard error.
execute_process(COMMAND ${GENERATOR} ${OUTPUT_DIR} 2000-01-01
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "^cannot create ${OUTPUT_DIR}: " OR NOT out STREQUAL "")
  message(FATAL_ERROR "expected status 1 and \"cannot create ${OUTPUT_DIR}: ...\" on standard "
                      "error; got status ${status}, standard error \"${err}\", standard output \"${out}\"")
endif()
