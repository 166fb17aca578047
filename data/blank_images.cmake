# The pictures a blank slide can show, made by ffmpeg at build time into "blank_images", where the
# photo page's "Custom Blank Image" dialog starts.
find_program(LUMIVANE_FFMPEG ffmpeg REQUIRED)
set(blank_images_dir ${LUMIVANE_BIN_DIR}/blank_images)
set(blank_images_ffmpeg ${LUMIVANE_FFMPEG} -nostdin -hide_banner -loglevel error -y -fflags +bitexact)
set(blank_images_sources
    "Sky|gradients=s=1024x768:c0=0x87CEEB:c1=0xF0F8FF:x0=0:y0=0:x1=0:y1=767:nb_colors=2"
    "Sunset|gradients=s=1024x768:c0=0xFF8C42:c1=0x5B2A86:x0=0:y0=0:x1=0:y1=767:nb_colors=2"
    "Paper|color=c=0xF5EEDC:s=1024x768,noise=alls=10:allf=u:all_seed=7,format=yuvj420p"
    "Chalkboard|color=c=0x23402F:s=1024x768,noise=alls=14:allf=u:all_seed=7,format=yuvj420p")
set(blank_images_outputs)
foreach(source ${blank_images_sources})
  string(REPLACE "|" ";" parts "${source}")
  list(GET parts 0 name)
  list(GET parts 1 graph)
  add_custom_command(
    OUTPUT ${blank_images_dir}/${name}.jpg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${blank_images_dir}
    COMMAND ${blank_images_ffmpeg} -f lavfi -i ${graph} -frames:v 1 -flags:v +bitexact ${blank_images_dir}/${name}.jpg
    COMMENT "Making blank_images/${name}.jpg"
    VERBATIM)
  list(APPEND blank_images_outputs ${blank_images_dir}/${name}.jpg)
endforeach()
add_custom_target(blank_images ALL DEPENDS ${blank_images_outputs})
