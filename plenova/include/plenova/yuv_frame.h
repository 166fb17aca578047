// One frame of a YUV4MPEG2 stream from a rendered picture: the picture fitted to the frame and
// converted to planar 4:2:0. Each converter has its own buffers, so threads that render frames side
// by side convert them with one converter each; the frame writer then only writes the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "cximage/dib.h"

class CYUVFrameConverter {
public:
    // A frame of nFrameWidth x nFrameHeight (a multiple of 4 and an even number, as the frame writer
    // makes them); clrBackground fills what a smaller picture leaves uncovered. Throws std::bad_alloc
    // when its buffer cannot be had.
    CYUVFrameConverter(int nFrameWidth, int nFrameHeight, COLORREF clrBackground);

    // Bytes of one frame's planes: Y, then Cb, then Cr.
    size_t GetFrameBytes() const { return m_nPlaneSize + 2 * (m_nPlaneSize / 4); }
    int GetFrameWidth() const { return m_nFrameWidth; }
    int GetFrameHeight() const { return m_nFrameHeight; }

    // Fits the 24-bit bitmap to the frame (stretched when larger in either direction, centred on the
    // background colour otherwise) and converts it into pPlanes, which receives GetFrameBytes() bytes.
    void Convert(const uint8_t* pPicture, int width, int height, uint8_t* pPlanes);
    // Converts a frame-sized picture whose rows are exactly 3 x the frame width apart.
    void ConvertFrameSized(const uint8_t* pPicture, uint8_t* pPlanes) const;

private:
    // Scratch for the picture fitted to the frame, written whole before it is read. Its bytes are
    // left unset, and a copy of the converter gets a buffer of its own rather than a copy of them:
    // fresh memory is slow to touch, and a frame-sized picture never needs the buffer.
    class FitBuffer {
    public:
        explicit FitBuffer(size_t nBytes) : m_nBytes(nBytes), m_bytes(std::make_unique_for_overwrite<uint8_t[]>(nBytes))
        {}
        FitBuffer(const FitBuffer& other) : FitBuffer(other.m_nBytes) {}
        FitBuffer& operator=(const FitBuffer& other) { return *this = FitBuffer(other.m_nBytes); }
        FitBuffer(FitBuffer&&) noexcept = default;
        FitBuffer& operator=(FitBuffer&&) noexcept = default;
        ~FitBuffer() = default;

        uint8_t* data() { return m_bytes.get(); }

    private:
        size_t m_nBytes;
        std::unique_ptr<uint8_t[]> m_bytes;
    };

    const uint8_t* FitPicture(const uint8_t* pPicture, int width, int height);
    // A picture smaller than the frame whose place on it (left, top: counted from the top left) starts
    // and ends on whole 2 x 2 blocks: converted straight into its place, and the blocks about it given
    // the background's samples, the bytes converting the fitted picture gives, since each block is
    // converted on its own.
    void ConvertCentred(const uint8_t* pPicture, int width, int height, int left, int top, uint8_t* pPlanes) const;

    int m_nFrameWidth;
    int m_nFrameHeight;
    size_t m_nPlaneSize;
    COLORREF m_clrBackground;
    FitBuffer m_fitted; // the picture fitted to the frame
};
