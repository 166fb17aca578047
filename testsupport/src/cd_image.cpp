/*
 * Builds an audio CD image as a BIN/CUE pair whose track sizes are given in sectors. It also reads
 * back where cd-info says the tracks start, so tests can compare the two lists.
 */
#include "testsupport/cd_image.h"

#include "testsupport/file_bytes.h"
#include "testsupport/tool_run.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace testsupport {

AudioCDImage MakeAudioCDImage(const std::filesystem::path& folder, const std::vector<uint32_t>& trackSectors)
{
    constexpr uint32_t kSectorBytes = 2352;
    AudioCDImage image{folder / "disc.cue", folder / "disc.bin", {}};
    std::vector<uint8_t> pcm;
    std::string cue = "FILE \"disc.bin\" BINARY\n";
    uint32_t nStart = 0;
    for (size_t i = 0; i < trackSectors.size(); ++i) {
        // trackStarts ends with one more entry than there are tracks, because the last entry is
        // the end of the disc.
        image.trackStarts.push_back(nStart);
        char szTrack[96];
        // Cue times are minutes:seconds:frames at 75 sectors a second. A track starting at sector
        // 150 gets INDEX 01 00:02:00.
        std::snprintf(szTrack, sizeof szTrack, "  TRACK %02zu AUDIO\n    INDEX 01 %02u:%02u:%02u\n", i + 1,
                      nStart / 75 / 60, nStart / 75 % 60, nStart % 75);
        cue += szTrack;
        nStart += trackSectors[i];
    }
    image.trackStarts.push_back(nStart);
    // Each sector holds 2352 bytes of audio, filled with a byte pattern computed from each byte's
    // position.
    pcm.resize(size_t(nStart) * kSectorBytes);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = uint8_t(i * 7 + i / 251);
    WriteBytes(image.bin, pcm);
    WriteText(image.cue, cue);
    return image;
}

std::vector<uint32_t> CdInfoTrackStarts(const std::filesystem::path& cue)
{
    const ToolRun run = RunTool({"cd-info", "--no-device-info", "--no-cddb", "-c", cue.string()});
    std::vector<uint32_t> starts;
    std::istringstream lines(run.output);
    // Rows such as "  2: 00:04:00  000150 audio ...", the lead-out numbered 170.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string number, msf;
        uint32_t nLsn = 0;
        // Only rows whose first field ends in ':' and whose second field has the mm:ss:ff shape
        // are kept. This keeps each track row and the lead-out row, in the order cd-info prints
        // them.
        if (fields >> number >> msf >> nLsn && number.back() == ':' && msf.size() == 8 && msf[2] == ':')
            starts.push_back(nLsn);
    }
    return starts;
}

} // namespace testsupport
