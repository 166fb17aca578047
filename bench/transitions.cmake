# A slide show's frames: pan/zoom warps of two photos, a cross-fade and the YUV4MPEG2 write, timed
# against ffmpeg's MPEG-2 encoding of the same stream.
lumivane_benchmark(transitions_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transitions.cpp ${CMAKE_CURRENT_LIST_DIR}/timed_tool.cpp
  LIBS Fadrix Plenova PlatformCore PlatformCxImage)
