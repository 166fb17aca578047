// The YUV4MPEG2 frame writer: rendered pictures in, a planar 4:2:0 stream out to a file descriptor
// (as a rule the FIFO that an encoder tool reads).
//
// Pictures handed in are 24-bit device-independent bitmaps: blue, green, red, rows bottom-up, each row
// padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cximage/dib.h"
#include "plenova/yuv_frame.h"

class CEvent;

class CPlenova {
public:
    // The descriptor value meaning "no output".
    static constexpr int kNoHandle = -1;

    // With bWriteHeaders 0 the stream carries only the planes: no header line, no frame markers.
    explicit CPlenova(int bWriteHeaders);
    CPlenova(const CPlenova&) = delete;
    CPlenova& operator=(const CPlenova&) = delete;
    virtual ~CPlenova();

    // Starts a progressive stream at 25 fps (bPAL non-zero) or 30000/1001 fps on hOutput, which the
    // writer owns until CloseFile. The frame width is rounded up to a multiple of 4 and the height to
    // an even number. Returns 1, or 0 (nothing written) for no handle, an empty size or no memory, or
    // when the header line cannot be written.
    int InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground, int nUnused);
    // As above at the given rate, written as round(fps x 1000):1000.
    int InitYUV(int hOutput, int width, int height, double dFramesPerSecond, COLORREF clrBackground, int nUnused);
    // As the first form; interlaced streams announce their field order (bottom or top first).
    int InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground, int bInterlaced,
                int bBottomFieldFirst);

    // Fits the picture to the frame (stretched when larger in either direction, centred on the
    // background colour otherwise), converts it once and writes it nRepeat times. A set cancel event
    // stops the repetitions. Returns 1; 0 when the picture is missing, no stream is open or a write
    // fails (the reader went away), so that the caller stops rendering.
    int AppendFrame(const uint8_t* pPicture, int width, int height, int nRepeat, CEvent* pCancel);
    // Writes a frame converted already (GetFrameBytes() bytes, as a converter of this stream makes
    // them) nRepeat times; returns as AppendFrame.
    int AppendYUVFrame(const uint8_t* pPlanes, int nRepeat, CEvent* pCancel);
    // A converter for the frames of a stream of that size (rounded as InitYUV rounds it), for
    // converting on other threads. Throws std::bad_alloc when its buffer cannot be had.
    static CYUVFrameConverter MakeConverter(int width, int height, COLORREF clrBackground);

    // Converts a frame-sized picture into the stream's Y, Cb and Cr planes (BT.601, studio range);
    // pPlanes receives GetFrameBytes() bytes. Returns 1.
    int ImageToYUV(const uint8_t* pPicture, uint8_t* pPlanes);

    // Ends the stream: closes the descriptor and frees the frame buffer.
    void CloseFile();

    int GetFrameWidth() const { return m_converter.GetFrameWidth(); }
    int GetFrameHeight() const { return m_converter.GetFrameHeight(); }
    // Bytes of one frame's planes.
    int GetFrameBytes() const { return static_cast<int>(m_converter.GetFrameBytes()); }
    // Milliseconds spent converting, and conversions, since the last InitYUV.
    double GetConvertTime() const { return m_dConvertTime; }
    int GetFramesConverted() const { return m_nFramesConverted; }

private:
    int StartStream(int hOutput, int width, int height, COLORREF clrBackground, const char* rate, char interlacing);
    bool AllocateBuffers(int width, int height, COLORREF clrBackground);

    const int m_bWriteHeaders;
    CYUVFrameConverter m_converter;
    std::vector<uint8_t> m_yuvFrame; // one converted frame; empty while no stream is open
    int m_hOutput = kNoHandle;
    double m_dConvertTime = 0;
    int m_nFramesConverted = 0;
};

int ResampleBitmap(const CxBitmap& source, uint8_t** ppResult, int width, int height);
