/*
 * Probes a Blu-ray folder with the libbluray command-line tools and ffmpeg, and separately gathers
 * the video format and rate that each layer of the disc records. ProbeBlurayFolder keeps the raw
 * bd_info and bd_list_titles text, parses the title list into durations, chapter counts and
 * playlist names, probes the first stream file and checks that it decodes. ReadBlurayVideoSignals
 * reads the index and the first title's first clip through libbluray, the clip information file's
 * bytes directly, and the stream's own headers through ffmpeg's trace_headers filter, so tests can
 * compare the layers.
 */
#include "testsupport/bluray_probe.h"

#include "testsupport/probe.h"
#include "testsupport/tool_run.h"

#include "testsupport/file_bytes.h"

#include <libbluray/bluray.h>

#include <cstdio>
#include <memory>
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
        // %*[^(] skips everything up to "(playlist:". A line that does not fill all six fields is
        // dropped. For the example above, the title gets 0*3600+0*60+7 = 7 seconds, 1 chapter and
        // "00000.mpls".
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
    // Only the first stream file is probed and decoded.
    const std::filesystem::path stream = folder / "BDMV" / "STREAM" / "00000.m2ts";
    report.streams = Ffprobe(stream, "stream=codec_name,width,height,sample_rate");
    DropProgramRepeats(report.streams);
    // The null muxer decodes everything and writes nothing. Decode problems arrive on standard
    // error at level "error".
    const ToolRun decode = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", stream.string(), "-f", "null", "-"});
    report.nDecodeExit = decode.exitCode;
    report.strDecodeErrors = decode.errors;
    return report;
}

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t nAt)
{
    // When fewer than four bytes are left this answers 0, so a short or missing file reads as
    // having no program info. The bytes 00 00 01 02 give 258.
    return nAt + 4 <= bytes.size() ? (uint32_t{bytes[nAt]} << 24) | (uint32_t{bytes[nAt + 1]} << 16) |
                                         (uint32_t{bytes[nAt + 2]} << 8) | bytes[nAt + 3]
                                   : 0;
}

// The clip information's program info: its start is the third address of the header; the first
// stream's coding info follows the program's and the stream's own fields.
void ReadClipInfo(const std::filesystem::path& clpi, BlurayVideoSignals& signals)
{
    const std::vector<uint8_t> bytes = ReadBytes(clpi);
    const size_t nProgram = BigEndian32(bytes, 12);
    // The fields summed here place the coding info 22 bytes past the start of the program info.
    const size_t nAttributes = nProgram + 4 + 1 + 1 + 4 + 2 + 1 + 1 + 2 + 1 + 1;
    if (nProgram == 0 || nAttributes >= bytes.size())
        return;
    // The high nibble is the format and the low nibble is the rate.
    signals.nClipFormat = bytes[nAttributes] >> 4;
    signals.nClipRate = bytes[nAttributes] & 0x0F;
}

} // namespace

BlurayVideoSignals ReadBlurayVideoSignals(const std::filesystem::path& folder)
{
    BlurayVideoSignals signals;
    // If bd_open cannot read the folder, disc stays null and the libbluray fields keep their
    // defaults. The clip file and ffmpeg are still read.
    const std::unique_ptr<BLURAY, decltype(&bd_close)> disc(bd_open(folder.c_str(), nullptr), &bd_close);
    if (disc) {
        if (const BLURAY_DISC_INFO* pInfo = bd_get_disc_info(disc.get())) {
            signals.nIndexFormat = pInfo->video_format;
            signals.nIndexRate = pInfo->frame_rate;
        }
        // Title 0's info is asked for only after bd_get_titles has listed the titles and found at
        // least one.
        if (bd_get_titles(disc.get(), TITLES_ALL, 0) > 0) {
            const std::unique_ptr<BLURAY_TITLE_INFO, decltype(&bd_free_title_info)> title(
                bd_get_title_info(disc.get(), 0, 0), &bd_free_title_info);
            if (title && title->clip_count > 0 && title->clips[0].video_stream_count > 0) {
                const BLURAY_STREAM_INFO& video = title->clips[0].video_streams[0];
                signals.nPlaylistFormat = video.format;
                signals.nPlaylistRate = video.rate;
                signals.nClipAspect = video.aspect;
            }
        }
    }
    ReadClipInfo(folder / "BDMV" / "CLIPINF" / "00000.clpi", signals);
    const ToolRun trace = RunTool({"ffmpeg", "-nostdin", "-i", (folder / "BDMV" / "STREAM" / "00000.m2ts").string(),
                                   "-map", "0:v:0", "-c", "copy", "-bsf:v", "trace_headers", "-f", "null", "-"});
    std::istringstream lines(trace.errors);
    long nUnits = 0;
    for (std::string strLine; std::getline(lines, strLine);) {
        long nValue = 0;
        // When the line has no '=', rfind gives npos and npos + 1 wraps to 0, so the whole line is
        // scanned.
        const bool bValue = std::sscanf(strLine.c_str() + strLine.rfind('=') + 1, "%ld", &nValue) == 1;
        if (strLine.find("frame_mbs_only_flag") != std::string::npos && bValue)
            signals.frameMbsOnly.push_back(static_cast<int>(nValue));
        else if (strLine.find("num_units_in_tick") != std::string::npos && bValue)
            nUnits = nValue;
        else if (strLine.find(" time_scale ") != std::string::npos && bValue)
            signals.tickRates.insert(std::to_string(nValue) + "/" + std::to_string(nUnits));
    }
    return signals;
}

} // namespace testsupport
