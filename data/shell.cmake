# The shell's own files beside the program: the legal notice the About dialog shows and the help pages.
lumivane_copy_data(shell_data ${CMAKE_CURRENT_LIST_DIR}/shell)

# The Options dialog's category pictures and the timeline's item strips, drawn by skingen.
set(option_images ${LUMIVANE_BIN_DIR}/images/opt_listbox_select.bmp ${LUMIVANE_BIN_DIR}/images/opt_images_list_normal.bmp)
foreach(strip photo-item transition-item music-item album-title album-credit)
  list(APPEND option_images ${LUMIVANE_BIN_DIR}/images/timeline-${strip}.bmp)
endforeach()
add_custom_command(OUTPUT ${option_images}
                   COMMAND ${LUMIVANE_RUN_BUILT} $<TARGET_FILE:skingen> --images ${LUMIVANE_BIN_DIR}/images
                   DEPENDS skingen COMMENT "Drawing the Options dialog's category pictures")
add_custom_target(option_images ALL DEPENDS ${option_images})
