# lumivane_add_tests(<label> <target> SOURCES <files...> LIBS <libs...> [EXTRA_LABELS <labels...>])
# Builds a GoogleTest program and registers its cases with CTest under <label>.
function(lumivane_add_tests label target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;EXTRA_LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${label};${ARG_EXTRA_LABELS}"
               ENVIRONMENT "LUMIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};LUMIVANE_BIN_DIR=${LUMIVANE_BIN_DIR}")
endfunction()

# lumivane_library(<Target> LIBS <libs...>): the shared library built from src/**.cpp of the current
# folder, exporting include/, with its tests/*.cpp registered under the target's lower-case name.
# Nothing is made while the folder holds no code yet.
function(lumivane_library target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(TOLOWER ${target} label)
  add_library(${target} SHARED ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${label})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    lumivane_add_tests(${label} ${label}_tests SOURCES ${tests} LIBS ${target})
  endif()
endfunction()
