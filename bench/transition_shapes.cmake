# One frame of the heaviest transition shapes (soft rings, tiles) at 720 x 480.
lumivane_benchmark(transition_shapes_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transition_shapes.cpp
  LIBS Fadrix PlatformCxImage)
