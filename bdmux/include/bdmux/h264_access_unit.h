// An H.264 access unit in Annex B form (a start code before each NAL unit), as the transport stream
// carries it: the order of its NAL units and what its SEI holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The access unit with its delimiter and parameter sets before every other NAL unit, each of them after
// a four-byte start code, as a decoder starting there must read them; the other NAL units keep their
// order and start codes. Unchanged when they come first already.
std::vector<uint8_t> ParameterSetsFirst(const uint8_t* pData, size_t nSize);

// Whether an SEI NAL unit of the access unit holds a buffering period.
bool HasBufferingPeriod(const uint8_t* pData, size_t nSize);
