#include "testsupport/flash_beep.h"

#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/tool_run.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// Above the mean luma of the darker pictures around a flash (a photo, black, bars at the sides), below
// that of a white picture letterboxed or pillarboxed in the frame.
constexpr double kFlashLuma = 100;

// A number as ffmpeg's filter options take it.
std::string Number(double value)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", value);
    return sz;
}

// Where the file's one time line starts: its earliest stream's start. ffmpeg's own times (without
// -copyts) start each stream kind at its first frame, which puts a clip's sound beside the wrong picture
// where its streams start apart.
double StartTime(const std::filesystem::path& media)
{
    const auto values = Ffprobe(media, "format=start_time");
    const auto found = values.find("start_time");
    double dStart = 0;
    if (found != values.end() && !found->second.empty())
        std::sscanf(found->second.front().c_str(), "%lf", &dStart);
    return dStart;
}

} // namespace

std::filesystem::path MakeFlashBeepClip(const std::filesystem::path& output, double seconds, double mark,
                                        const std::string& strSize, const std::string& strRate,
                                        const std::vector<std::string>& extra)
{
    return MakeFlashBeepClip(output, seconds, std::vector<double>{mark}, strSize, strRate, extra);
}

std::filesystem::path MakeFlashBeepClip(const std::filesystem::path& output, double seconds,
                                        const std::vector<double>& marks, const std::string& strSize,
                                        const std::string& strRate, const std::vector<std::string>& extra)
{
    std::string strVideo = "color=c=black:s=" + strSize + ":r=" + strRate + ":d=" + Number(seconds);
    std::string strBeeps;
    for (const double mark : marks) {
        strVideo += ",drawbox=color=white:t=fill:enable='between(t," + Number(mark) + "," + Number(mark) + "+2/" +
                    strRate + ")'";
        strBeeps +=
            (strBeeps.empty() ? "" : "+") + std::string("between(t,") + Number(mark) + "," + Number(mark + 0.1) + ")";
    }
    const std::string strAudio = "aevalsrc='if(" + (strBeeps.empty() ? std::string("0") : strBeeps) +
                                 ",0.8*sin(2*PI*1000*t),0)':s=48000:c=stereo:d=" + Number(seconds);
    std::vector<std::string> args = {"-f", "lavfi", "-i", strVideo, "-f", "lavfi", "-i", strAudio};
    args.insert(args.end(), extra.begin(), extra.end());
    return Ffmpeg(output, args);
}

std::vector<double> FlashTimes(const std::filesystem::path& media)
{
    const ToolRun run =
        RunTool({"ffmpeg", "-nostdin", "-v", "error", "-copyts", "-i", media.string(), "-map", "0:v:0", "-vf",
                 "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null", "-"});
    const double dStart = StartTime(media);
    std::vector<double> times;
    std::istringstream lines(run.output);
    double dTime = 0, dLuma = 0;
    bool bWhite = false;
    for (std::string strLine; std::getline(lines, strLine);) {
        if (const size_t nAt = strLine.find("pts_time:"); nAt != std::string::npos)
            std::sscanf(strLine.c_str() + nAt + 9, "%lf", &dTime);
        else if (std::sscanf(strLine.c_str(), "lavfi.signalstats.YAVG=%lf", &dLuma) == 1) {
            if (dLuma > kFlashLuma && !bWhite)
                times.push_back(dTime - dStart);
            bWhite = dLuma > kFlashLuma;
        }
    }
    return times;
}

std::vector<double> BeepTimes(const std::filesystem::path& media)
{
    const ToolRun run = RunTool({"ffmpeg", "-nostdin", "-copyts", "-i", media.string(), "-map", "0:a:0", "-af",
                                 "silencedetect=noise=-30dB:d=0.05", "-f", "null", "-"});
    const double dStart = StartTime(media);
    // A beep is silence ending and beginning again; the stream's end ends its last silence too.
    std::vector<double> times;
    std::istringstream lines(run.errors);
    double dEnd = -1;
    for (std::string strLine; std::getline(lines, strLine);) {
        if (const size_t nAt = strLine.find("silence_end: "); nAt != std::string::npos)
            std::sscanf(strLine.c_str() + nAt + 13, "%lf", &dEnd);
        else if (strLine.find("silence_start: ") != std::string::npos && dEnd >= 0) {
            times.push_back(dEnd - dStart);
            dEnd = -1;
        }
    }
    return times;
}

} // namespace testsupport
