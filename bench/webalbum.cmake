# The web album's pictures against ImageMagick; see webalbum_bench.cpp.
lumivane_benchmark(webalbum_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/webalbum_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_photos.cpp
  LIBS AlbaviaProduction)
target_compile_definitions(webalbum_bench PRIVATE LUMIVANE_BIN_DIR="${LUMIVANE_BIN_DIR}")
add_dependencies(webalbum_bench webalbum_data)
