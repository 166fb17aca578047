# Clip-art and text effects: copied beside the program as "ArtClip" and "texteffect". The metafiles
# and textures are made by tools/pictures/make_picture_data.py and committed.
set(pictures_data_dir ${CMAKE_CURRENT_LIST_DIR}/pictures)
file(GLOB_RECURSE pictures_data_files CONFIGURE_DEPENDS RELATIVE ${pictures_data_dir} ${pictures_data_dir}/*)
set(pictures_data_outputs)
foreach(file ${pictures_data_files})
  add_custom_command(OUTPUT ${LUMIVANE_BIN_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pictures_data_dir}/${file} ${LUMIVANE_BIN_DIR}/${file}
                     DEPENDS ${pictures_data_dir}/${file})
  list(APPEND pictures_data_outputs ${LUMIVANE_BIN_DIR}/${file})
endforeach()
add_custom_target(pictures_data ALL DEPENDS ${pictures_data_outputs})
