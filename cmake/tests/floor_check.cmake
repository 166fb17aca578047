cmake_minimum_required(VERSION 3.25)
# Configures the small house of floors/ once for each case and compares the outcome: the sound house
# configures, each fault fails the configure with the line that names it. WORK is a scratch folder.
set(cases
    "sound|0|"
    "page links the shell|1|Page \\(5\\) links Shell \\(6\\)"
    "core links a page through its users|1|Core \\(2\\) links Page \\(5\\)"
    "page links a page|1|Page \\(5\\) links OtherPage \\(5\\), beside it"
    "page takes the shell's headers|1|Page \\(5\\) takes headers from [^\n]*/house/shell/include, the folder of Shell \\(6\\)"
    "a library without a floor|1|Stray has no floor")
set(failures)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 case)
  list(GET fields 1 expected_failure)
  list(GET fields 2 expected_text)
  string(MAKE_C_IDENTIFIER "${case}" folder)
  file(REMOVE_RECURSE ${WORK}/${folder})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/floors -B ${WORK}/${folder}
                          -DCHECKS=${CHECKS} "-DCASE=${case}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected_failure AND result EQUAL 0)
    list(APPEND failures "${case}: the configure passed")
  elseif(NOT expected_failure AND NOT result EQUAL 0)
    list(APPEND failures "${case}: the configure failed:\n${output}")
  elseif(expected_failure AND NOT output MATCHES "${expected_text}")
    list(APPEND failures "${case}: the message does not say \"${expected_text}\":\n${output}")
  endif()
endforeach()
if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}")
endif()
