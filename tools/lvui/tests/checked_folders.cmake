# lvui checked-folders lists what find lists of a folder tree that holds links back up to its own root:
# every folder once, no link followed or listed.
set(top ${WORK}/checked-folders)
file(REMOVE_RECURSE ${top})
file(MAKE_DIRECTORY ${top}/fx/a/a1 ${top}/fx/a/a2/deep ${top}/fx/b ${top}/fx/.hidden "${top}/fx/with space")
file(TOUCH ${top}/fx/a/photo.jpg)
file(CREATE_LINK ${top}/fx ${top}/fx/a/loop SYMBOLIC)
file(CREATE_LINK .. ${top}/fx/b/up SYMBOLIC)
execute_process(COMMAND ${LVUI} checked-folders fx WORKING_DIRECTORY ${top}
                RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
execute_process(COMMAND find fx -type d WORKING_DIRECTORY ${top} OUTPUT_VARIABLE found)
foreach(name listed found)
  string(REGEX REPLACE "\n$" "" ${name} "${${name}}")
  string(REPLACE "\n" ";" ${name} "${${name}}")
  list(SORT ${name})
endforeach()
if(NOT status EQUAL 0 OR NOT listed STREQUAL found)
  message(FATAL_ERROR "status ${status}, stderr: ${errors}\nlvui: ${listed}\nfind: ${found}")
endif()
