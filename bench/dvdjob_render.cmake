# The album frame renderer alone; see dvdjob_render_bench.cpp.
lumivane_benchmark(dvdjob_render_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_render_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_photos.cpp
  LIBS AlbaviaProduction)
target_compile_definitions(dvdjob_render_bench PRIVATE LUMIVANE_BIN_DIR="${LUMIVANE_BIN_DIR}")
add_dependencies(dvdjob_render_bench dvdjob_data)
