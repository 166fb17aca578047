# Compares the libraries CMake builds (LIBRARIES, one a line) and their floors (FLOORS, "Target=floor"
# lines) with the rows of docs/architecture.md's library table (DOC: rows that begin "| `Target` |",
# the floor in the third column); fails naming every difference.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIBRARIES} built)
file(STRINGS ${FLOORS} floors)
file(STRINGS ${DOC} lines REGEX "^\\| `[A-Za-z0-9_]+` \\|")
set(named)
set(misplaced)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\\| `([A-Za-z0-9_]+)` \\| [^|]* \\| ([^ |]*) \\|.*" "\\1;\\2" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 floor)
  list(APPEND named ${name})
  if(NOT "${name}=${floor}" IN_LIST floors)
    list(APPEND misplaced "${name} (${floor})")
  endif()
endforeach()
set(missing ${built})
list(REMOVE_ITEM missing ${named})
set(gone ${named})
list(REMOVE_ITEM gone ${built})
if(missing OR gone OR misplaced)
  message(FATAL_ERROR "docs/architecture.md and the build disagree.\n"
                      "  Built but not in the library table: ${missing}\n"
                      "  In the table but not built: ${gone}\n"
                      "  On another floor than cmake/LumivaneFloors.cmake gives: ${misplaced}")
endif()
list(LENGTH built count)
message(STATUS "docs/architecture.md names all ${count} libraries the build makes")
