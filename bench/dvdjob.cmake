# The DVD job end to end against its peers; see dvdjob_bench.cpp.
if(TARGET AlbaviaProduction)
  lumivane_benchmark(dvdjob_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dvdjob_bench.cpp LIBS AlbaviaProduction)
  target_compile_definitions(dvdjob_bench PRIVATE LUMIVANE_BIN_DIR="${LUMIVANE_BIN_DIR}"
                             PEER_BENCH_DIR="${PROJECT_SOURCE_DIR}/../shared/bench")
endif()
