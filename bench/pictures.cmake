# The picture primitives on a frame's hot path, each beside a yardstick doing the same work:
# swscale for scaling, warping and colour conversion, libjpeg-turbo's own decoder for JPEG.
pkg_check_modules(PICTURES_YARDSTICKS REQUIRED IMPORTED_TARGET libswscale libavutil libturbojpeg)
lumivane_benchmark(pictures_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pictures_bench.cpp
  LIBS PlatformMervail PlatformCxImage PkgConfig::PICTURES_YARDSTICKS)
