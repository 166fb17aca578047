# lvui help names every view with its options, and says so by its status.
execute_process(COMMAND ${LVUI} help RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "status ${status}, stderr: ${errors}")
endif()
foreach(line "  options              [--page 0|1]" "  encode-dialog        [--feed N" "  about                (no options)"
        "lvui shot NAME [OPTIONS] OUT.png")
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no line \"${line}\" in:\n${output}")
  endif()
endforeach()
