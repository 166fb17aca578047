# One slide's photo prepared for its frame: time and memory of 24-megapixel camera JPEGs.
if(TARGET Korrin)
  lumivane_benchmark(photo_load_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/photo_load_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/dvdjob_photos.cpp
    LIBS Korrin)
endif()
