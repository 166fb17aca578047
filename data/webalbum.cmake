# The web album styles: each folder of data/web_template (templates, "res", "styles", "default.ini")
# copied into ${LUMIVANE_BIN_DIR}/web_template.
set(webalbum_source ${CMAKE_CURRENT_SOURCE_DIR}/web_template)
set(webalbum_dir ${LUMIVANE_BIN_DIR}/web_template)
file(GLOB_RECURSE webalbum_files CONFIGURE_DEPENDS RELATIVE ${webalbum_source} ${webalbum_source}/*)
set(webalbum_outputs)
foreach(file ${webalbum_files})
  add_custom_command(
    OUTPUT ${webalbum_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${webalbum_source}/${file} ${webalbum_dir}/${file}
    DEPENDS ${webalbum_source}/${file}
    VERBATIM)
  list(APPEND webalbum_outputs ${webalbum_dir}/${file})
endforeach()
add_custom_target(webalbum_data ALL DEPENDS ${webalbum_outputs})

# Each style's previews ("preview.jpg", or "preview-VARIANT.jpg" per style sheet): a small album made by
# lvdev in the style and shot by headless Chromium.
find_program(LUMIVANE_CHROMIUM chromium REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB webalbum_styles CONFIGURE_DEPENDS LIST_DIRECTORIES true ${webalbum_source}/*)
set(webalbum_previews)
foreach(style_dir ${webalbum_styles})
  if(NOT IS_DIRECTORY ${style_dir})
    continue()
  endif()
  get_filename_component(style ${style_dir} NAME)
  file(GLOB variants CONFIGURE_DEPENDS ${style_dir}/styles/*.css)
  if(variants)
    foreach(variant ${variants})
      get_filename_component(variant ${variant} NAME_WE)
      list(APPEND webalbum_previews ${webalbum_dir}/${style}/preview-${variant}.jpg)
    endforeach()
  else()
    list(APPEND webalbum_previews ${webalbum_dir}/${style}/preview.jpg)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${webalbum_previews}
  COMMAND ${LUMIVANE_RUN_BUILT} ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/webalbum/make_previews.py $<TARGET_FILE:lvdev>
          ${webalbum_dir} ${CMAKE_CURRENT_BINARY_DIR}/webalbum-previews
  DEPENDS ${webalbum_outputs} ${PROJECT_SOURCE_DIR}/tools/webalbum/make_previews.py
  COMMENT "Drawing the web album styles' previews"
  VERBATIM)
add_custom_target(webalbum_previews ALL DEPENDS ${webalbum_previews})
# lvdev makes the albums; its own changes do not change the pictures enough to draw them again.
add_dependencies(webalbum_previews lvdev webalbum_data)
