# Each library stands on a floor (docs/architecture.md) and uses only its own floor and those below. At
# the end of the configure every library is read from LUMIVANE_LIBRARY_FLOORS ("Target=floor" items) and
# the configure fails when a library has no floor, links a library on a higher floor, or takes headers
# from the folder of one. On the floors of LUMIVANE_SEPARATE_FLOORS (the step pages) a library links no
# other library of its own floor either. Uses _lumivane_libraries_below of LumivaneQtCheck.

# Sets <out> to the floor of <target>, or empty when the table has none.
function(_lumivane_floor_of target out)
  set(floor "")
  foreach(item IN LISTS LUMIVANE_LIBRARY_FLOORS)
    if(item MATCHES "^${target}=([0-9]+)$")
      set(floor ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

# Appends to <out> a line for each library of <libraries> that <target> (on <floor>) links above it, or
# beside it on a separate floor.
function(_lumivane_links_up target floor libraries out)
  set(found ${${out}})
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    foreach(item IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item IN_LIST libraries)
        _lumivane_floor_of(${item} linked)
        if(linked GREATER floor)
          list(APPEND found "  ${target} (${floor}) links ${item} (${linked})\n")
        elseif(linked EQUAL floor AND floor IN_LIST LUMIVANE_SEPARATE_FLOORS)
          list(APPEND found "  ${target} (${floor}) links ${item} (${linked}), beside it on a floor whose libraries stay apart\n")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Appends to <out> a line for each include folder of <target> (on <floor>) that belongs to a library of
# <libraries> above it: to the one whose folder holds it most closely.
function(_lumivane_includes_up target floor libraries out)
  set(found ${${out}})
  get_target_property(folders ${target} INCLUDE_DIRECTORIES)
  foreach(folder IN LISTS folders)
    set(owner "")
    set(owner_length 0)
    foreach(other IN LISTS libraries)
      get_target_property(other_dir ${other} SOURCE_DIR)
      string(FIND "${folder}/" "${other_dir}/" position)
      string(LENGTH "${other_dir}" length)
      if(position EQUAL 0 AND length GREATER owner_length)
        set(owner ${other})
        set(owner_length ${length})
      endif()
    endforeach()
    if(owner)
      _lumivane_floor_of(${owner} owner_floor)
      if(owner_floor GREATER floor)
        list(APPEND found "  ${target} (${floor}) takes headers from ${folder}, the folder of ${owner} (${owner_floor})\n")
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(lumivane_check_floors)
  _lumivane_libraries_below(${CMAKE_SOURCE_DIR} libraries)
  set(offences)
  foreach(target IN LISTS libraries)
    _lumivane_floor_of(${target} floor)
    if(floor STREQUAL "")
      list(APPEND offences "  ${target} has no floor\n")
      continue()
    endif()
    _lumivane_links_up(${target} ${floor} "${libraries}" offences)
    _lumivane_includes_up(${target} ${floor} "${libraries}" offences)
  endforeach()
  if(offences)
    string(JOIN "" text ${offences})
    message(FATAL_ERROR "A library uses only its own floor and those below:\n${text}"
                        "Hand the need in from the floor above, or move the shared piece down; a new library "
                        "gets its floor in LUMIVANE_LIBRARY_FLOORS.")
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivane_check_floors)
