# The DVD job end to end against its peers; see dvdjob_bench.cpp.
lumivane_benchmark(dvdjob_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_photos.cpp
  LIBS AlbaviaProduction)
target_compile_definitions(dvdjob_bench PRIVATE LUMIVANE_BIN_DIR="${LUMIVANE_BIN_DIR}"
                           PEER_BENCH_DIR="${PROJECT_SOURCE_DIR}/../shared/bench")
# The job reads the authoring files and the silent sound made beside the program.
add_dependencies(dvdjob_bench dvdjob_data media_data)
