# Compares the libraries CMake builds (LIBRARIES, one a line) with the rows of docs/architecture.md's
# library table (DOC: rows that begin "| `Target` |"); fails naming every difference.
file(STRINGS ${LIBRARIES} built)
file(STRINGS ${DOC} lines REGEX "^\\| `[A-Za-z0-9_]+` \\|")
set(named)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\\| `([A-Za-z0-9_]+)` \\|.*" "\\1" name "${line}")
  list(APPEND named ${name})
endforeach()
set(missing ${built})
list(REMOVE_ITEM missing ${named})
set(gone ${named})
list(REMOVE_ITEM gone ${built})
if(missing OR gone)
  message(FATAL_ERROR "docs/architecture.md and the build disagree.\n"
                      "  Built but not in the library table: ${missing}\n"
                      "  In the table but not built: ${gone}")
endif()
list(LENGTH built count)
message(STATUS "docs/architecture.md names all ${count} libraries the build makes")
