// The bound of every duration the project holds in whole seconds (a photo's or an album's transition and
// display, a title, a credit, an album as a whole) and of a clip's length in milliseconds. A duration
// in milliseconds then fits a signed 32-bit count, as the timeline and the audio records keep it, and
// two of them added still fit an unsigned one; sums over many photos are made in 64 bits and bounded
// again.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr int kMaxDurationSeconds = INT32_MAX / 1000; // 2147483 s, almost 25 days
constexpr uint32_t kMaxDurationMs = static_cast<uint32_t>(kMaxDurationSeconds) * 1000;

// A duration in effect: 0 .. kMaxDurationSeconds.
inline int BoundDuration(int64_t nSeconds)
{
    return static_cast<int>(std::clamp<int64_t>(nSeconds, 0, kMaxDurationSeconds));
}

// A photo's duration as stored: -1 ("the album's default") as it is, any other value as BoundDuration.
inline int BoundStoredDuration(int64_t nSeconds)
{
    return nSeconds == -1 ? -1 : BoundDuration(nSeconds);
}

// The longest a disc plays one title: a DVD title's time has two digits of hours.
constexpr int kMaxDiscSeconds = 100 * 3600 - 1; // 99:59:59

// A photo's duration as a project file gives it: -1 ("the album's default") and 0 .. kMaxDiscSeconds
// as they are. Any other value no disc can play, and no program of ours wrote: the album's default.
inline int ReadStoredDuration(int64_t nSeconds)
{
    return nSeconds >= -1 && nSeconds <= kMaxDiscSeconds ? static_cast<int>(nSeconds) : -1;
}

// An album's default duration as a project file gives it: 0 .. kMaxDiscSeconds as it is, any other
// value as the album's own default `nDefault`.
inline int ReadDefaultDuration(int64_t nSeconds, int nDefault)
{
    return nSeconds >= 0 && nSeconds <= kMaxDiscSeconds ? static_cast<int>(nSeconds) : nDefault;
}

// A length in milliseconds: at most kMaxDurationMs.
inline uint32_t BoundDurationMs(uint64_t nMs)
{
    return static_cast<uint32_t>(std::min<uint64_t>(nMs, kMaxDurationMs));
}
