# Themes and titles: a themed 720 x 576 slide frame and a title frame beside a pan/zoom warp.
lumivane_benchmark(movies_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/movies_bench.cpp
  LIBS Korrin Fadrix PlatformMovie)
target_compile_definitions(movies_bench PRIVATE LUMIVANE_MOVIES_DIR="${PROJECT_SOURCE_DIR}/data/movies")
