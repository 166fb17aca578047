# images/transpreview1.jpg and transpreview2.jpg: the sample pictures of the transition preview, drawn
# by our own program.
add_executable(make_transpreview ${PROJECT_SOURCE_DIR}/tools/transpreview/make_transpreview.cpp)
target_link_libraries(make_transpreview PRIVATE PlatformCxImage)
set_target_properties(make_transpreview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${LUMIVANE_BIN_DIR}/images/transpreview1.jpg ${LUMIVANE_BIN_DIR}/images/transpreview2.jpg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVANE_BIN_DIR}/images
  COMMAND ${LUMIVANE_RUN_BUILT} $<TARGET_FILE:make_transpreview> ${LUMIVANE_BIN_DIR}/images
  DEPENDS make_transpreview
  COMMENT "Drawing images/transpreview1.jpg and transpreview2.jpg"
  VERBATIM)
add_custom_target(transition_preview_pictures ALL DEPENDS ${LUMIVANE_BIN_DIR}/images/transpreview1.jpg
                                                          ${LUMIVANE_BIN_DIR}/images/transpreview2.jpg)

# The widget tests play transitions between the pictures in the build's program folder, and read the
# types of files there.
add_dependencies(albavia_ui_tests transition_preview_pictures media_data pictures_data)
target_compile_definitions(albavia_ui_tests PRIVATE LUMIVANE_PROGRAM_DIR="${LUMIVANE_BIN_DIR}")
