#include "testsupport/bluray_probe.h"

#include "testsupport/probe.h"
#include "testsupport/tool_run.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

// "index:   1 duration: 00:00:07 chapters:   1 angles:  1 clips:   1 (playlist: 00000.mpls) ..."
std::vector<BlurayTitle> ParseTitles(const std::string& strList)
{
    std::vector<BlurayTitle> titles;
    std::istringstream lines(strList);
    for (std::string strLine; std::getline(lines, strLine);) {
        int nIndex = 0, nHours = 0, nMinutes = 0, nSeconds = 0, nChapters = 0;
        char szPlaylist[64] = {};
        if (std::sscanf(strLine.c_str(), "index: %d duration: %d:%d:%d chapters: %d %*[^(](playlist: %63[^)])", &nIndex,
                        &nHours, &nMinutes, &nSeconds, &nChapters, szPlaylist) == 6)
            titles.push_back({nHours * 3600 + nMinutes * 60 + nSeconds, nChapters, szPlaylist});
    }
    return titles;
}

} // namespace

BlurayFolderReport ProbeBlurayFolder(const std::filesystem::path& folder)
{
    BlurayFolderReport report;
    report.strDiscInfo = RunTool({"bd_info", folder.string()}).output;
    report.strTitleList = RunTool({"bd_list_titles", folder.string()}).output;
    report.titles = ParseTitles(report.strTitleList);
    const std::filesystem::path stream = folder / "BDMV" / "STREAM" / "00000.m2ts";
    report.streams = Ffprobe(stream, "stream=codec_name,width,height,sample_rate");
    DropProgramRepeats(report.streams);
    const ToolRun decode = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", stream.string(), "-f", "null", "-"});
    report.nDecodeExit = decode.exitCode;
    report.strDecodeErrors = decode.errors;
    return report;
}

} // namespace testsupport
