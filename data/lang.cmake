# The language files: copied beside the program as "Lang".
set(lang_data_dir ${CMAKE_CURRENT_LIST_DIR}/lang)
file(GLOB_RECURSE lang_data_files CONFIGURE_DEPENDS RELATIVE ${lang_data_dir} ${lang_data_dir}/*)
set(lang_data_outputs)
foreach(file ${lang_data_files})
  add_custom_command(OUTPUT ${LUMIVANE_BIN_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lang_data_dir}/${file} ${LUMIVANE_BIN_DIR}/${file}
                     DEPENDS ${lang_data_dir}/${file})
  list(APPEND lang_data_outputs ${LUMIVANE_BIN_DIR}/${file})
endforeach()
add_custom_target(lang_data ALL DEPENDS ${lang_data_outputs})
