# Opening and saving project files of growing size: the cost per photo must stay flat.
if(TARGET Korrin)
  lumivane_benchmark(project_open_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/project_open_bench.cpp
    LIBS Korrin)
endif()
