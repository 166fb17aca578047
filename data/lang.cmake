# The language files: copied beside the program as "Lang".
lumivane_copy_data(lang_data ${CMAKE_CURRENT_LIST_DIR}/lang)
