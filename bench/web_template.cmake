# The web template language on long names inside expressions; see web_template_bench.cpp.
lumivane_benchmark(web_template_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/web_template_bench.cpp
  LIBS AlbaviaProduction)
