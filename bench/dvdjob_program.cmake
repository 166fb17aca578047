# The program's DVD job from its burn step, headless, for dvdjob_bench; see dvdjob_program.cpp. It runs
# in the program folder, where the program finds the data folders it ships with.
add_executable(dvdjob_program ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_program.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_photos.cpp)
target_link_libraries(dvdjob_program PRIVATE AlbaviaProgram)
add_dependencies(dvdjob_program skins lang_data shell_data pictures_data option_images blank_images transition_icons
                 transition_preview_pictures menu_templates media_data dvdjob_data)
add_dependencies(dvdjob_bench dvdjob_program)
