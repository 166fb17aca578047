# lumivane_add_tests(<label> <target> SOURCES <files...> LIBS <libs...> [EXTRA_LABELS <labels...>])
# Builds a GoogleTest program, linked with the shared test helpers (LumivaneTestSupport), and
# registers its cases with CTest under <label>.
function(lumivane_add_tests label target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;EXTRA_LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} LumivaneTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Listing the cases runs the program too: in a sanitizer build it needs the sanitizer settings, and
  # more time than the default five seconds.
  if(LUMIVANE_SANITIZER_ENV)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${LUMIVANE_RUN_BUILT}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_TESTS)
  # gtest_discover_tests loses list-valued PROPERTIES (several labels, several variables), so the
  # properties are set by a script of our own that CTest runs after the discovered tests are known.
  set(labels ${label} ${ARG_EXTRA_LABELS})
  # tests-<label> builds every test program of a label, so that one label can be run without building
  # the whole tree (a sanitizer build of everything takes long).
  foreach(each IN LISTS labels)
    if(NOT TARGET tests-${each})
      add_custom_target(tests-${each})
    endif()
    add_dependencies(tests-${each} ${target})
  endforeach()
  set(environment LUMIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR} LUMIVANE_BIN_DIR=${LUMIVANE_BIN_DIR})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${script}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${labels}\" ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  set_target_properties(${target} PROPERTIES LUMIVANE_TEST_LABELS "${labels}")
endfunction()

# lumivane_label_cases(<test target> <regex> <labels...>): the cases of a test program whose names
# ("Suite.Case") match the regex carry the labels too, as a unit test program's few cases that take an
# end-to-end test's time carry e2e. Called in the folder that made the program, after it.
function(lumivane_label_cases target regex)
  get_target_property(labels ${target} LUMIVANE_TEST_LABELS)
  list(APPEND labels ${ARGN})
  string(REPLACE "\\" "\\\\" regex "${regex}") # the script quotes it again
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_case_labels.cmake)
  file(WRITE ${script}
    "foreach(name IN LISTS ${target}_TESTS)\n"
    "  if(name MATCHES \"${regex}\")\n"
    "    set_tests_properties(\${name} PROPERTIES LABELS \"${labels}\")\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# lumivane_library(<Target> LIBS <libs...>): the shared library built from src/**.cpp of the current
# folder, exporting include/, with its tests/*.cpp registered under the target's lower-case name.
function(lumivane_library target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  string(TOLOWER ${target} label)
  add_library(${target} SHARED ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${label})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  lumivane_add_tests(${label} ${label}_tests SOURCES ${tests} LIBS ${target})
endfunction()

# lumivane_static_library(<Target> LABEL <label> TESTS <test target> [LIBS <libs...>]
#                         [PRIVATE_LIBS <libs...>] [EXTRA_LABELS <labels...>])
# The static library built from src/*.cpp of the current folder, exporting include/. Its tests/*.cpp
# become the test program <test target> under <label>; files named *_e2e_test.cpp go into a second
# program, <test target> with "_tests" made "_e2e_tests", labelled e2e too. Files of tests/ not named
# *_test.cpp are helpers that both programs get. EXTRA_LABELS go to both programs.
function(lumivane_static_library target)
  cmake_parse_arguments(ARG "" "LABEL;TESTS" "LIBS;PRIVATE_LIBS;EXTRA_LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  # The headers are listed too, so that Qt's moc finds the classes they declare.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  set(e2e_tests ${tests})
  list(FILTER e2e_tests INCLUDE REGEX "_e2e_test\\.cpp$")
  set(helpers ${tests})
  list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER tests EXCLUDE REGEX "_e2e_test\\.cpp$")
  lumivane_add_tests(${ARG_LABEL} ${ARG_TESTS} SOURCES ${tests} LIBS ${target} EXTRA_LABELS ${ARG_EXTRA_LABELS})
  if(e2e_tests)
    string(REGEX REPLACE "_tests$" "_e2e_tests" e2e_target ${ARG_TESTS})
    lumivane_add_tests(${ARG_LABEL} ${e2e_target} SOURCES ${e2e_tests} ${helpers} LIBS ${target} EXTRA_LABELS e2e ${ARG_EXTRA_LABELS})
  endif()
endfunction()
