// Whether an H.264 stream may hold fields: its sequence parameter set's frame_mbs_only_flag. A stream
// that says 0 is an interlaced one to a disc player, also when every picture is coded as a whole frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The parameter sets in Annex B form (start codes before each); nothing when they hold no sequence
// parameter set that can be read.
std::optional<bool> IsInterlacedCoded(const uint8_t* pData, size_t nSize);
