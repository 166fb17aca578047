#include "testsupport/probe.h"

#include "testsupport/tool_run.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::map<std::string, std::vector<std::string>> Ffprobe(const std::filesystem::path& path, const std::string& entries)
{
    std::vector<std::string> argv = {
        "ffprobe", "-v", "error", "-show_entries", entries, "-of", "default=noprint_wrappers=1", path.string()};
    if (entries.find("nb_read_frames") != std::string::npos)
        argv.insert(argv.begin() + 1, "-count_frames");
    const ToolRun run = RunTool(argv);
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)].push_back(line.substr(eq + 1));
    return values;
}

void DropProgramRepeats(std::map<std::string, std::vector<std::string>>& values)
{
    for (auto& [strKey, list] : values) {
        const size_t nHalf = list.size() / 2;
        if (list.size() % 2 == 0 && std::equal(list.begin(), list.begin() + nHalf, list.begin() + nHalf))
            list.resize(nHalf);
    }
}

double MeanVolume(const std::filesystem::path& pcm, int rate, int channels, double start, double length)
{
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
    return std::stod(run.errors.substr(at + key.size()));
}

} // namespace testsupport
