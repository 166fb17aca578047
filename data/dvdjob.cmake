# What the DVD job needs beside the program, made at build time:
#   backup-pal.mpg, backup-ntsc.mpg   a second of black DVD video with silent sound: the menu video of
#                                     every authoring file where no menu page exists
#   images/no-photos.jpg              the 768 x 576 picture an album without photos shows
find_program(LUMIVANE_FFMPEG ffmpeg REQUIRED)
find_program(LUMIVANE_CONVERT convert REQUIRED)
set(dvdjob_ffmpeg ${LUMIVANE_FFMPEG} -nostdin -hide_banner -loglevel error -y)

foreach(standard pal ntsc)
  if(standard STREQUAL pal)
    set(dvdjob_size 720x576:r=25)
  else()
    set(dvdjob_size 720x480:r=30000/1001)
  endif()
  add_custom_command(
    OUTPUT ${LUMIVANE_BIN_DIR}/backup-${standard}.mpg
    COMMAND ${dvdjob_ffmpeg} -f lavfi -i color=black:s=${dvdjob_size} -f lavfi -i anullsrc=r=48000:cl=stereo
            -t 1 -target ${standard}-dvd -fflags +bitexact -flags:v +bitexact -flags:a +bitexact
            ${LUMIVANE_BIN_DIR}/backup-${standard}.mpg
    COMMENT "Making backup-${standard}.mpg"
    VERBATIM)
  list(APPEND dvdjob_outputs ${LUMIVANE_BIN_DIR}/backup-${standard}.mpg)
endforeach()

add_custom_command(
  OUTPUT ${LUMIVANE_BIN_DIR}/images/no-photos.jpg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVANE_BIN_DIR}/images
  COMMAND ${LUMIVANE_CONVERT} -size 768x576 "xc:#1c2430" -fill "#e8e8e8" -font Liberation-Sans -pointsize 40
          -gravity center -annotate 0 "This slideshow has no photos" -strip -quality 90
          ${LUMIVANE_BIN_DIR}/images/no-photos.jpg
  COMMENT "Making images/no-photos.jpg"
  VERBATIM)
list(APPEND dvdjob_outputs ${LUMIVANE_BIN_DIR}/images/no-photos.jpg)

add_custom_target(dvdjob_data ALL DEPENDS ${dvdjob_outputs})
