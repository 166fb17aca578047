# The disc-menu templates: the XML files from template/, their pictures and previews drawn by our
# generator, and their music made by ffmpeg, all into ${LUMIVANE_BIN_DIR}/template.
find_program(LUMIVANE_FFMPEG ffmpeg REQUIRED)
set(menus_source ${PROJECT_SOURCE_DIR}/template)
set(menus_dir ${LUMIVANE_BIN_DIR}/template)

add_executable(template_pictures ${menus_source}/tools/template_pictures.cpp)
target_link_libraries(template_pictures PRIVATE Orbelle)
set_target_properties(template_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(menus_templates 19basic.xml 20list.xml 21sparkle.xml 22filmstrip.xml)
set(menus_xml_outputs)
foreach(xml ${menus_templates})
  add_custom_command(
    OUTPUT ${menus_dir}/${xml}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${menus_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${menus_source}/${xml} ${menus_dir}/${xml}
    DEPENDS ${menus_source}/${xml}
    VERBATIM)
  list(APPEND menus_xml_outputs ${menus_dir}/${xml})
endforeach()

add_custom_command(
  OUTPUT ${menus_dir}/19basic/preview.jpg ${menus_dir}/20list/preview.jpg
  COMMAND ${LUMIVANE_RUN_BUILT} $<TARGET_FILE:template_pictures> ${menus_dir}
  DEPENDS template_pictures ${menus_xml_outputs}
  COMMENT "Drawing the menu templates' pictures"
  VERBATIM)

# Soft music under the menus: a slow chord for the thumbnails, a gentle pulse for the list.
set(menus_ffmpeg ${LUMIVANE_FFMPEG} -nostdin -hide_banner -loglevel error -y -fflags +bitexact)
set(menus_basic_tune "0.10*sin(2*PI*196.00*t)+0.08*sin(2*PI*246.94*t)+0.07*sin(2*PI*293.66*t)*(0.6+0.4*sin(2*PI*0.25*t))")
set(menus_list_tune "0.12*sin(2*PI*220.00*t)*exp(-2*mod(t,1))+0.08*sin(2*PI*329.63*t)*exp(-2*mod(t+0.5,1))")
foreach(pair "19basic|${menus_basic_tune}" "20list|${menus_list_tune}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 tune)
  add_custom_command(
    OUTPUT ${menus_dir}/${name}/music.mp3
    COMMAND ${CMAKE_COMMAND} -E make_directory ${menus_dir}/${name}
    COMMAND ${menus_ffmpeg} -f lavfi -i "aevalsrc=exprs='${tune}':s=44100:c=stereo:d=40" -c:a libmp3lame -b:a 128k
            -flags:a +bitexact ${menus_dir}/${name}/music.mp3
    COMMENT "Making template/${name}/music.mp3"
    VERBATIM)
  list(APPEND menus_music ${menus_dir}/${name}/music.mp3)
endforeach()

add_custom_target(menu_templates ALL DEPENDS ${menus_xml_outputs} ${menus_dir}/19basic/preview.jpg ${menus_music})
