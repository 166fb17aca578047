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
