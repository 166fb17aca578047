# The output profiles of video files: "profile_en/avoutput" beside the program, its group list and one
# folder of profile files a group.
lumivane_copy_data(profile_data ${CMAKE_CURRENT_LIST_DIR}/profiles)
