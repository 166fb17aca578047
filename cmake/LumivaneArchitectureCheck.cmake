# docs/architecture.md names every library the build makes. At the end of the configure the library
# targets (static, shared, interface and object libraries; the tests' plug-in modules are fixtures, not
# libraries) are written to a file, with the floors of LUMIVANE_LIBRARY_FLOORS beside it, and the test
# ArchitectureDocNamesEveryLibrary compares them with the first and third column of the document's
# library table. Uses _lumivane_libraries_below of LumivaneQtCheck.
function(lumivane_write_library_list)
  _lumivane_libraries_below(${CMAKE_SOURCE_DIR} libraries)
  list(SORT libraries)
  string(JOIN "\n" text ${libraries})
  file(WRITE ${CMAKE_BINARY_DIR}/library_targets.txt "${text}\n")
  string(JOIN "\n" text ${LUMIVANE_LIBRARY_FLOORS})
  file(WRITE ${CMAKE_BINARY_DIR}/library_floors.txt "${text}\n")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivane_write_library_list)
add_test(NAME ArchitectureDocNamesEveryLibrary
         COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${CMAKE_BINARY_DIR}/library_targets.txt
                 -DFLOORS=${CMAKE_BINARY_DIR}/library_floors.txt
                 -DDOC=${PROJECT_SOURCE_DIR}/docs/architecture.md
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_architecture_doc.cmake)
set_tests_properties(ArchitectureDocNamesEveryLibrary PROPERTIES LABELS docs)

# Each numbered window message is declared once, under one name (cmake/check_message_numbers.cmake).
add_test(NAME MessageNumbersNamedOnce
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/check_message_numbers.cmake)
set_tests_properties(MessageNumbersNamedOnce PROPERTIES LABELS docs)
