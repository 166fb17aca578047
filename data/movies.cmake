# Movies: the album themes ("theme"), the title and credit effects ("title", "Credit") and the menu
# effects ("effect"), all authored as text, copied beside the program; each theme's preview picture is
# drawn from its own movie by theme_previews.
lumivane_copy_data(movies_data ${CMAKE_CURRENT_LIST_DIR}/movies)

add_executable(theme_previews ${CMAKE_CURRENT_LIST_DIR}/tools/theme_previews.cpp)
target_link_libraries(theme_previews PRIVATE Korrin)
set_target_properties(theme_previews PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(movies_themes frame grayscale pinp)
set(movies_previews)
set(movies_theme_files)
foreach(theme ${movies_themes})
  list(APPEND movies_previews ${LUMIVANE_BIN_DIR}/theme/${theme}/preview.jpg)
  list(APPEND movies_theme_files ${LUMIVANE_BIN_DIR}/theme/${theme}.xml ${LUMIVANE_BIN_DIR}/theme/${theme}/animation.xml)
endforeach()
list(APPEND movies_previews ${LUMIVANE_BIN_DIR}/theme/_no_theme.jpg)
list(APPEND movies_theme_files ${LUMIVANE_BIN_DIR}/theme/_no_theme.xml)
add_custom_command(
  OUTPUT ${movies_previews}
  COMMAND ${LUMIVANE_RUN_BUILT} $<TARGET_FILE:theme_previews> ${LUMIVANE_BIN_DIR}
  DEPENDS theme_previews ${movies_theme_files}
  COMMENT "Drawing the album themes' previews"
  VERBATIM)
add_custom_target(theme_previews_data ALL DEPENDS ${movies_previews})
