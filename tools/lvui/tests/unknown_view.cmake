execute_process(COMMAND ${LVUI} shot no-such-view ${CMAKE_CURRENT_BINARY_DIR}/never.png
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
string(REGEX MATCHALL "\n" lines "${errors}")
list(LENGTH lines count)
if(NOT status EQUAL 2 OR NOT count EQUAL 1 OR NOT errors MATCHES "no-such-view" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/never.png)
  message(FATAL_ERROR "status ${status}, stderr: ${errors}")
endif()

# A view that needs a project names the option when it is missing, as one line and status 2.
execute_process(COMMAND ${LVUI} shot video-sheet ${CMAKE_CURRENT_BINARY_DIR}/never.png
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--project" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/never.png)
  message(FATAL_ERROR "video-sheet without --project: status ${status}, stderr: ${errors}")
endif()

# --details of the video sheet shows the clips page's table: with the preview page it is refused.
execute_process(COMMAND ${LVUI} shot video-sheet --details --preview ${CMAKE_CURRENT_BINARY_DIR}/never.png
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--details" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/never.png)
  message(FATAL_ERROR "video-sheet --details --preview: status ${status}, stderr: ${errors}")
endif()
