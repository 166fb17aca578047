# lvui shot main writes the main window at its usual 1024 x 768, whatever the screen's size.
set(picture ${CMAKE_CURRENT_BINARY_DIR}/main-view.png)
file(REMOVE ${picture})
execute_process(COMMAND ${LVUI} shot main ${picture} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${picture})
  message(FATAL_ERROR "status ${status}, stderr: ${errors}")
endif()
# The PNG header's width and height, big-endian, after the signature and the IHDR chunk's length and type.
file(READ ${picture} size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000040000000300")
  message(FATAL_ERROR "the main view is not 1024 x 768: ${size}")
endif()
