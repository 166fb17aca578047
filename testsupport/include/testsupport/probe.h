// What ffprobe and ffmpeg's analysis filters say about a media file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// ffprobe's values for the entries asked (e.g. "format=duration,size:stream=codec_type"), by key, in
// the order printed; empty when ffprobe cannot read the file. Frames are decoded and counted only when
// nb_read_frames is asked for.
std::map<std::string, std::vector<std::string>> Ffprobe(const std::filesystem::path& path, const std::string& entries);

// For a transport stream ffprobe lists the program's streams and then the same streams again among all
// streams: keeps each stream's values once.
void DropProgramRepeats(std::map<std::string, std::vector<std::string>>& values);

// Where the last picture or sound that ffmpeg decodes of the file ends, in seconds from where its first
// stream starts; 0 when it decodes nothing.
double DecodedEnd(const std::filesystem::path& media);

// Mean volume in dB, by ffmpeg's volumedetect, of part of a raw 16-bit PCM file (start and length in
// seconds). Throws std::runtime_error when ffmpeg reports none.
double MeanVolume(const std::filesystem::path& pcm, int rate, int channels, double start, double length);

// The box around the bright pixels (grey above 128) of the frame ffmpeg decodes at `seconds`, in the
// stream's stored pixels, looking only `within` that box when it is not empty; empty (width 0) when
// there are none. Throws std::runtime_error when ffmpeg gives no frame.
struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;
};
PixelBox BrightBoxAt(const std::filesystem::path& video, double seconds, const PixelBox& within = {});
// The boxes of the frames at each of `seconds`, decoded in one pass.
std::vector<PixelBox> BrightBoxesAt(const std::filesystem::path& video, const std::vector<double>& seconds,
                                    const PixelBox& within = {});

} // namespace testsupport
