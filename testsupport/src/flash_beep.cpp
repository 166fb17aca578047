#include "testsupport/flash_beep.h"

#include "testsupport/fixtures.h"
#include "testsupport/tool_run.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// Above the mean luma of the darker pictures around a flash (a photo, black, bars at the sides), below
// that of a white picture letterboxed or pillarboxed in the frame.
constexpr double kFlashLuma = 100;

} // namespace

std::filesystem::path MakeFlashBeepClip(const std::filesystem::path& output, double seconds, double mark,
                                        const std::string& strSize, const std::string& strRate,
                                        const std::vector<std::string>& extra)
{
    char szVideo[256], szAudio[256];
    std::snprintf(szVideo, sizeof szVideo,
                  "color=c=black:s=%s:r=%s:d=%g,drawbox=color=white:t=fill:enable='between(t,%g,%g+2/%s)'",
                  strSize.c_str(), strRate.c_str(), seconds, mark, mark, strRate.c_str());
    std::snprintf(szAudio, sizeof szAudio,
                  "aevalsrc='if(between(t,%g,%g),0.8*sin(2*PI*1000*t),0)':s=48000:c=stereo:d=%g", mark, mark + 0.1,
                  seconds);
    std::vector<std::string> args = {"-f", "lavfi", "-i", szVideo, "-f", "lavfi", "-i", szAudio};
    args.insert(args.end(), extra.begin(), extra.end());
    return Ffmpeg(output, args);
}

std::vector<double> FlashTimes(const std::filesystem::path& media)
{
    const ToolRun run = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", media.string(), "-map", "0:v:0", "-vf",
                                 "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null", "-"});
    std::vector<double> times;
    std::istringstream lines(run.output);
    double dTime = 0, dLuma = 0;
    bool bWhite = false;
    for (std::string strLine; std::getline(lines, strLine);) {
        if (const size_t nAt = strLine.find("pts_time:"); nAt != std::string::npos)
            std::sscanf(strLine.c_str() + nAt + 9, "%lf", &dTime);
        else if (std::sscanf(strLine.c_str(), "lavfi.signalstats.YAVG=%lf", &dLuma) == 1) {
            if (dLuma > kFlashLuma && !bWhite)
                times.push_back(dTime);
            bWhite = dLuma > kFlashLuma;
        }
    }
    return times;
}

std::vector<double> BeepTimes(const std::filesystem::path& media)
{
    const ToolRun run = RunTool({"ffmpeg", "-nostdin", "-i", media.string(), "-map", "0:a:0", "-af",
                                 "silencedetect=noise=-30dB:d=0.05", "-f", "null", "-"});
    // A beep is silence ending and beginning again; the stream's end ends its last silence too.
    std::vector<double> times;
    std::istringstream lines(run.errors);
    double dEnd = -1;
    for (std::string strLine; std::getline(lines, strLine);) {
        if (const size_t nAt = strLine.find("silence_end: "); nAt != std::string::npos)
            std::sscanf(strLine.c_str() + nAt + 13, "%lf", &dEnd);
        else if (strLine.find("silence_start: ") != std::string::npos && dEnd >= 0) {
            times.push_back(dEnd);
            dEnd = -1;
        }
    }
    return times;
}

} // namespace testsupport
