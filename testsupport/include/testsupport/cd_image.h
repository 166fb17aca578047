// A small audio CD image (a raw BIN of 2352-byte sectors and its cue sheet) of generated sound, which
// libcdio opens as a drive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testsupport {

struct AudioCDImage {
    std::filesystem::path cue;
    std::filesystem::path bin;
    std::vector<uint32_t> trackStarts; // in sectors, then the lead-out
};

// "<folder>/disc.bin" and "disc.cue", one audio track of each given length in sectors. Every sample of
// the sound differs from its neighbours, so that a shifted copy does not compare equal.
AudioCDImage MakeAudioCDImage(const std::filesystem::path& folder, const std::vector<uint32_t>& trackSectors);
// The track starts (LSN) that cd-info lists for a cue sheet, the lead-out last; empty when it fails.
std::vector<uint32_t> CdInfoTrackStarts(const std::filesystem::path& cue);

} // namespace testsupport
