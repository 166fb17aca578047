// Sound against picture with flash-and-beep marks: a clip whose picture turns white where its sound
// beeps, and where in a media file the flashes and the beeps begin, read by FFmpeg's own filters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// seconds of black picture and silence with one white flash of two frames and a 0.1-second beep at
// mark; extra: ffmpeg's options for the codecs and container (the picture size and rate included).
std::filesystem::path MakeFlashBeepClip(const std::filesystem::path& output, double seconds, double mark,
                                        const std::string& strSize, const std::string& strRate,
                                        const std::vector<std::string>& extra);
// The same with a flash and a beep at each of the marks.
std::filesystem::path MakeFlashBeepClip(const std::filesystem::path& output, double seconds,
                                        const std::vector<double>& marks, const std::string& strSize,
                                        const std::string& strRate, const std::vector<std::string>& extra);

// The presentation times (seconds) of the first video stream's frames that turn white (mean luma above
// 100, also with bars around the picture, after a darker one), and of the first audio stream's beeps
// (sound between silences of at least 50 ms), on the file's one time line: from the start of its
// earliest stream.
std::vector<double> FlashTimes(const std::filesystem::path& media);
std::vector<double> BeepTimes(const std::filesystem::path& media);

} // namespace testsupport
