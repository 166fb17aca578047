# What the VCD job needs beside the program, made at build time:
#   avseq01.npal, avseq01.ntsc   a second of black MPEG-1 VCD video with silent sound: the one MPEG
#                                track a VCD of still pictures must have
find_program(LUMIVANE_FFMPEG ffmpeg REQUIRED)
foreach(standard pal ntsc)
  if(standard STREQUAL pal)
    set(vcdjob_input color=black:s=352x288:r=25)
    set(vcdjob_name avseq01.npal)
  else()
    set(vcdjob_input color=black:s=352x240:r=30000/1001)
    set(vcdjob_name avseq01.ntsc)
  endif()
  add_custom_command(
    OUTPUT ${LUMIVANE_BIN_DIR}/${vcdjob_name}
    COMMAND ${LUMIVANE_FFMPEG} -nostdin -hide_banner -loglevel error -y -f lavfi -i ${vcdjob_input} -f lavfi -i
            anullsrc=r=44100:cl=stereo -t 1 -target ${standard}-vcd -fflags +bitexact -flags:v +bitexact
            -flags:a +bitexact ${LUMIVANE_BIN_DIR}/${vcdjob_name}
    COMMENT "Making ${vcdjob_name}"
    VERBATIM)
  list(APPEND vcdjob_outputs ${LUMIVANE_BIN_DIR}/${vcdjob_name})
endforeach()
add_custom_target(vcdjob_data ALL DEPENDS ${vcdjob_outputs})
