# A 60-second video album rendered through its timeline, timed beside ffmpeg decoding, scaling and
# padding the same clips; see video_album_bench.cpp.
lumivane_benchmark(video_album_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/video_album_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/timed_tool.cpp
  LIBS Korrin PlatformCore)
