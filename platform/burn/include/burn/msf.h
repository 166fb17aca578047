// A CD time: minutes, seconds and frames (75 a second), as disc information and cue sheets give it.
#pragma once

#include <cstdint>

class Msf {
public:
    constexpr Msf(uint32_t nMinute, uint32_t nSecond, uint32_t nFrame)
        : m_nMinute(nMinute), m_nSecond(nSecond), m_nFrame(nFrame)
    {}
    // The sectors from the disc's start (00:00:00) to this time.
    constexpr uint32_t GetSectorCount() const { return (m_nMinute * 60 + m_nSecond) * 75 + m_nFrame; }

private:
    uint32_t m_nMinute, m_nSecond, m_nFrame;
};
