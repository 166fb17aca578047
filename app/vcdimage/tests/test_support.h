// Fixtures of the image writer's tests: MPEG streams made with ffmpeg and mjpegtools at test time (in
// the test program's shared scratch folder), synthetic streams and scanned sources.
#pragma once

#include "vcdimage/mpeg_source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vcdtest {

// A program stream of `seconds` seconds from ffmpeg's -target (pal-vcd, pal-svcd, ntsc-vcd), made once
// per program and named by its arguments; `pattern` picks the lavfi test source so streams differ.
std::filesystem::path MakeVideoFixture(const std::string& target, int seconds, const std::string& pattern = "testsrc");
// A still picture multiplexed for a VCD (mpeg2enc -f 6) or SVCD (-f 7) segment.
std::filesystem::path MakeStillFixture(bool bSvcd, const std::string& pattern = "smptebars");

// A scanned source whose stream facts are given, for layout and control-file tests that read no packets.
std::unique_ptr<MpegSource> FakeSource(uint32_t packets, double playingTime = 0,
                                       std::vector<uint32_t> scanPackets = {});

// The five bytes of an MPEG-1 presentation time stamp (marker bits 0010) of `seconds`.
std::vector<uint8_t> PresentationTimeBytes(double seconds);

// A small MPEG-1 program stream file of `packets` 2324-byte packs: video packs (an I-picture behind a
// sequence header and group of pictures every 10 packs), every fourth pack audio, the last one a
// padding pack when `bEndWithPadding`.
std::filesystem::path MakeSyntheticStream(const std::string& name, uint32_t packets, bool bEndWithPadding = false);

} // namespace vcdtest
