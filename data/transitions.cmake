# images/trans_icon.bmp: the strip of 40 x 30 transition icons, indexed by transition id, drawn by our
# own program from the transitions themselves.
add_executable(make_trans_icons ${PROJECT_SOURCE_DIR}/tools/trans_icons/make_trans_icons.cpp)
target_link_libraries(make_trans_icons PRIVATE Fadrix PlatformCxImage)
set_target_properties(make_trans_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${LUMIVANE_BIN_DIR}/images/trans_icon.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVANE_BIN_DIR}/images
  COMMAND ${LUMIVANE_RUN_BUILT} $<TARGET_FILE:make_trans_icons> ${LUMIVANE_BIN_DIR}/images/trans_icon.bmp
  DEPENDS make_trans_icons
  COMMENT "Drawing images/trans_icon.bmp"
  VERBATIM)
add_custom_target(transition_icons ALL DEPENDS ${LUMIVANE_BIN_DIR}/images/trans_icon.bmp)
