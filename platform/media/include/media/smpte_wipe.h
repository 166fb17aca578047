// The video timeline's transitions between two pictures of one size (bottom-up BGR24 rows): a
// cross-fade, and the SMPTE wipes by their code. A wipe is a grey map that gives every pixel the
// moment (0 to 1) at which it switches from the earlier picture to the later one; a frame at progress
// p thresholds the map with a soft border a few pixels wide.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The code of the cross-fade among the wipe codes.
constexpr int kFadeWipeCode = 0;

class CWipeMap {
public:
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Switching moments scaled to 0..65535, rows bottom-up as in the pictures.
    const std::vector<uint16_t>& Moments() const { return m_moments; }
    // The map's change of moment over one pixel, typically: a border of n pixels lasts n times this.
    double MomentPerPixel() const { return m_dMomentPerPixel; }

private:
    friend std::shared_ptr<const CWipeMap> MakeWipeMap(int nCode, int nWidth, int nHeight);
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint16_t> m_moments;
    double m_dMomentPerPixel = 0;
};

// Whether the code names one of the SMPTE wipes drawn here (the fade's code 0 is not one).
bool IsSmpteWipeCode(int nCode);
// Every SMPTE wipe code drawn here, ascending.
const std::vector<int>& GetSmpteWipeCodes();

// The map of a wipe at a size, drawn once and then kept for the process; null for an unknown code or
// an empty size.
std::shared_ptr<const CWipeMap> GetWipeMap(int nCode, int nWidth, int nHeight);
// Drawn afresh, not kept.
std::shared_ptr<const CWipeMap> MakeWipeMap(int nCode, int nWidth, int nHeight);

// Writes the picture at progress dProgress (0 all of pA, 1 all of pB) into pOut, which may be pA or pB.
// Pictures have the map's size with rows of nStride bytes.
void ApplyWipe(const CWipeMap& map, double dProgress, int nSoftPixels, const uint8_t* pA, const uint8_t* pB,
               uint8_t* pOut, int nStride);
// The cross-fade: every byte (1 - p) x A + p x B, rounded.
void ApplyFade(double dProgress, const uint8_t* pA, const uint8_t* pB, uint8_t* pOut, size_t cbBytes);
