# The sound files that ship with the program, made by ffmpeg at build time:
#   music/silence.mp3   what is decoded when an album or menu has no music of its own
#   music/default.mp3   the default background music of new albums and of the disc menu
#   default.mp2         silent MPEG audio (44.1 kHz) multiplexed when a VCD or SVCD album has no sound
#   default_48k.mp2     its 48 kHz twin for DVD, whose audio must be 48 kHz
find_program(LUMIVANE_FFMPEG ffmpeg REQUIRED)
set(media_ffmpeg ${LUMIVANE_FFMPEG} -nostdin -hide_banner -loglevel error -y -fflags +bitexact)
set(media_music_dir ${LUMIVANE_BIN_DIR}/music)

# A slow, soft arpeggio (C, E, G, E over a held C) that fades at each bar.
set(media_tune "0.12*sin(2*PI*130.81*t)+0.18*sin(2*PI*(261.63*eq(mod(floor(t*2),4),0)+329.63*eq(mod(floor(t*2),4),1)+392.00*eq(mod(floor(t*2),4),2)+329.63*eq(mod(floor(t*2),4),3))*t)*exp(-3*mod(t,0.5))")

add_custom_command(
  OUTPUT ${media_music_dir}/silence.mp3
  COMMAND ${CMAKE_COMMAND} -E make_directory ${media_music_dir}
  COMMAND ${media_ffmpeg} -f lavfi -i anullsrc=r=44100:cl=stereo -t 10 -c:a libmp3lame -b:a 128k
          -flags:a +bitexact ${media_music_dir}/silence.mp3
  COMMENT "Making music/silence.mp3"
  VERBATIM)
add_custom_command(
  OUTPUT ${media_music_dir}/default.mp3
  COMMAND ${CMAKE_COMMAND} -E make_directory ${media_music_dir}
  COMMAND ${media_ffmpeg} -f lavfi -i "aevalsrc=exprs='${media_tune}':s=44100:c=stereo:d=60" -c:a libmp3lame -b:a 128k
          -flags:a +bitexact ${media_music_dir}/default.mp3
  COMMENT "Making music/default.mp3"
  VERBATIM)
foreach(rate 44100 48000)
  if(rate EQUAL 44100)
    set(name default.mp2)
  else()
    set(name default_48k.mp2)
  endif()
  add_custom_command(
    OUTPUT ${LUMIVANE_BIN_DIR}/${name}
    COMMAND ${media_ffmpeg} -f lavfi -i anullsrc=r=${rate}:cl=stereo -t 30 -c:a mp2 -b:a 224k
            -flags:a +bitexact ${LUMIVANE_BIN_DIR}/${name}
    COMMENT "Making ${name}"
    VERBATIM)
  list(APPEND media_outputs ${LUMIVANE_BIN_DIR}/${name})
endforeach()
add_custom_target(media_data ALL DEPENDS ${media_music_dir}/silence.mp3 ${media_music_dir}/default.mp3 ${media_outputs})
