/*
 * Runs ffprobe and ffmpeg through RunTool and turns their text output into values that tests
 * check: stream and frame fields, where decoding ends, the mean loudness of raw PCM, and the box
 * that bright pixels cover in video frames. Ffprobe is the base: ffprobe prints one key=value per
 * line, and these are gathered into a map of lists so a key that repeats, once per frame, keeps
 * every value in order. DecodedEnd and BrightBoxesAt build on Ffprobe, and BrightBoxAt asks
 * BrightBoxesAt about one time.
 */
#include "testsupport/probe.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::map<std::string, std::vector<std::string>> Ffprobe(const std::filesystem::path& path, const std::string& entries)
{
    std::vector<std::string> argv = {
        "ffprobe", "-v", "error", "-show_entries", entries, "-of", "default=noprint_wrappers=1", path.string()};
    // Asking for nb_read_frames makes ffprobe count frames by decoding, so -count_frames goes
    // right after the program name.
    if (entries.find("nb_read_frames") != std::string::npos)
        argv.insert(argv.begin() + 1, "-count_frames");
    const ToolRun run = RunTool(argv);
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream lines(run.output);
    // Lines without '=' are skipped. Only the first '=' splits, so a value may hold more '='
    // signs. For example, "width=64" adds "64" to values["width"].
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)].push_back(line.substr(eq + 1));
    return values;
}

// Halves each list whose even size splits into two equal halves, so {"a","b","a","b"} becomes
// {"a","b"}. Lists of odd size, or whose halves differ, stay as they are.
void DropProgramRepeats(std::map<std::string, std::vector<std::string>>& values)
{
    for (auto& [strKey, list] : values) {
        const size_t nHalf = list.size() / 2;
        if (list.size() % 2 == 0 && std::equal(list.begin(), list.begin() + nHalf, list.begin() + nHalf))
            list.resize(nHalf);
    }
}

double DecodedEnd(const std::filesystem::path& media)
{
    // Asks for the container's start time, plus the timestamp and packet duration of every frame.
    const auto frames = Ffprobe(media, "format=start_time:frame=best_effort_timestamp_time,pkt_duration_time");
    const auto times = frames.find("best_effort_timestamp_time");
    const auto durations = frames.find("pkt_duration_time");
    if (times == frames.end() || durations == frames.end())
        return 0;
    double dEnd = 0;
    // Frames are paired by index. The end is the largest timestamp plus duration, and timestamps
    // that are "N/A" are skipped. For example, frames at 0.00 and 0.04 that each last 0.04 give
    // 0.08.
    for (size_t i = 0; i < std::min(times->second.size(), durations->second.size()); ++i)
        if (times->second[i] != "N/A")
            dEnd = std::max(dEnd, std::atof(times->second[i].c_str()) + std::atof(durations->second[i].c_str()));
    const auto start = frames.find("start_time");
    // Subtracting start_time gives the span from the start. For example, an end of 10.08 with
    // start_time 0.08 gives 10.0. An empty start_time list leaves dEnd as it is.
    return start == frames.end() || start->second.empty() ? dEnd : dEnd - std::atof(start->second[0].c_str());
}

double MeanVolume(const std::filesystem::path& pcm, int rate, int channels, double start, double length)
{
    // Raw PCM has no header, so the format, rate and channel count are given. -ss and -t choose
    // the span measured. The null muxer discards the audio, and volumedetect's report is read from
    // stderr.
    const ToolRun run = RunTool({"ffmpeg",
                                 "-nostdin",
                                 "-hide_banner",
                                 "-f",
                                 "s16le",
                                 "-ar",
                                 std::to_string(rate),
                                 "-ac",
                                 std::to_string(channels),
                                 "-ss",
                                 std::to_string(start),
                                 "-t",
                                 std::to_string(length),
                                 "-i",
                                 pcm.string(),
                                 "-af",
                                 "volumedetect",
                                 "-f",
                                 "null",
                                 "-"});
    const std::string key = "mean_volume:";
    const size_t at = run.errors.find(key);
    if (at == std::string::npos)
        throw std::runtime_error("volumedetect gave nothing: " + run.errors);
    // stod skips the space after the key and stops at the unit. For example, "mean_volume: -21.1
    // dB" gives -21.1.
    return std::stod(run.errors.substr(at + key.size()));
}

std::vector<PixelBox> BrightBoxesAt(const std::filesystem::path& video, const std::vector<double>& seconds,
                                    const PixelBox& within)
{
    // One grey byte a pixel, a file for each time, the size from ffprobe. The frames are found by
    // decoding from the start, once for all of them: an elementary stream cannot be sought.
    const auto size = Ffprobe(video, "stream=width,height");
    if (size.count("width") == 0 || size.count("height") == 0)
        throw std::runtime_error("ffprobe reads no picture size from " + video.string());
    // Only the first width and height that ffprobe prints are used.
    const int w = std::stoi(size.at("width")[0]), h = std::stoi(size.at("height")[0]);
    const ScratchFolder folder;
    // There is one input and one output for each time. Each output seeks to its time and writes
    // one gray frame of w*h bytes, named by its index in the scratch folder.
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-i", video.string()};
    for (size_t i = 0; i < seconds.size(); ++i)
        argv.insert(argv.end(), {"-ss", std::to_string(seconds[i]), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                                 "gray", (folder / (std::to_string(i) + ".gray")).string()});
    const ToolRun run = RunTool(argv);
    // A box with zero or negative width or height stands for the whole frame.
    const PixelBox area = within.width > 0 && within.height > 0 ? within : PixelBox{0, 0, w, h};
    std::vector<PixelBox> boxes;
    for (size_t i = 0; i < seconds.size(); ++i) {
        const std::vector<uint8_t> frame = ReadBytes(folder / (std::to_string(i) + ".gray"));
        // A missing or short file means ffmpeg wrote no frame for that time, so ffmpeg's stderr is
        // put into the error.
        if (frame.size() != size_t(w) * size_t(h))
            throw std::runtime_error("ffmpeg gives no frame at " + std::to_string(seconds[i]) + " s of " +
                                     video.string() + ": " + run.errors);
        int left = w, right = -1, top = h, bottom = -1;
        // The search area is clipped to the frame, so the part of a box that lies outside the
        // frame is never read.
        for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, h); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, w); ++x)
                if (frame[size_t(y) * size_t(w) + size_t(x)] > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // A frame with no pixel above 128 gives a default PixelBox. Otherwise the bounds are
        // inclusive: bright pixels from x=3 to x=5 give left 3 and width 3.
        boxes.push_back(right < 0 ? PixelBox{} : PixelBox{left, top, right - left + 1, bottom - top + 1});
    }
    return boxes;
}

PixelBox BrightBoxAt(const std::filesystem::path& video, double seconds, const PixelBox& within)
{
    // One time in gives one box out, so front() always exists.
    return BrightBoxesAt(video, {seconds}, within).front();
}

} // namespace testsupport
