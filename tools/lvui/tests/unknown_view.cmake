execute_process(COMMAND ${LVUI} shot no-such-view ${CMAKE_CURRENT_BINARY_DIR}/never.png
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
string(REGEX MATCHALL "\n" lines "${errors}")
list(LENGTH lines count)
if(NOT status EQUAL 2 OR NOT count EQUAL 1 OR NOT errors MATCHES "no-such-view" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/never.png)
  message(FATAL_ERROR "status ${status}, stderr: ${errors}")
endif()
