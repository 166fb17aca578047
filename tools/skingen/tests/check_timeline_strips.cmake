# The timeline's title and credit items each show a picture of their own: in every state (a 70 x 70 cell
# of the strips skingen draws into IMAGES) ImageMagick's compare finds the two apart.
foreach(cell 0 1 2 3)
  math(EXPR left "${cell} * 70")
  execute_process(COMMAND compare -metric AE "${IMAGES}/timeline-album-title.bmp[70x70+${left}+0]"
                          "${IMAGES}/timeline-album-credit.bmp[70x70+${left}+0]" null:
                  RESULT_VARIABLE status ERROR_VARIABLE differing)
  # compare says 1 when the pictures differ, 0 when they are alike, 2 when it cannot compare them.
  if(NOT status EQUAL 1 OR differing LESS 100)
    message(FATAL_ERROR "cell ${cell}: status ${status}, ${differing} pixels differ")
  endif()
endforeach()
