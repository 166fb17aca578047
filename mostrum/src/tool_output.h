// What the tools' output lines mean: progress figures and the image size of a size-only mkisofs run.
// Each takes one whole line of output (without its line end).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct ToolProgress {
    uint32_t wParam = 0;
    int64_t lParam = 0;
};

// ffmpeg's statistics line: the frame number and the output size in bytes (its kB figure x 1024; 0
// while ffmpeg shows the size as N/A).
std::optional<ToolProgress> ParseFFMpegLine(std::string_view line);
// mpeg2enc's "Enc1" line: the frame number.
std::optional<uint32_t> ParseMpeg2EncLine(std::string_view line);
// mkisofs writing: whole percent done.
std::optional<uint32_t> ParseMkisoProgressLine(std::string_view line);
// mkisofs -print-size: the image size in 2048-byte sectors.
std::optional<uint64_t> ParseMkisoSizeLine(std::string_view line);
// mencoder's progress in a text of several lines: of its last "Pos:" line the frame number and the
// output size in bytes (its MB figure x 1048576).
std::optional<ToolProgress> ParseMEncoderText(std::string_view text);
// dvdauthor: progress in ten-thousandths, at most 10000. With an expected folder size (bytes, > 0)
// the megabytes written count; otherwise, or when the line reports none, the VOBUs fixed so far.
std::optional<uint32_t> ParseDVDAuthorLine(std::string_view line, int64_t nTotal);
