// The clip reader of AVI menu backgrounds: frame count, frame size and the pixels of any frame, read
// through the media layer. Frames are read in order; a jump back or far ahead seeks.
#pragma once

#include "media/media_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMediaFile;
class CVideoReader;

class CMovella {
public:
    CMovella();
    ~CMovella();

    bool Load(const std::string& strPath);
    int GetTotalFrames() const { return m_nFrames; }
    // The frames' bitmap header: width, height (positive: rows bottom-up), 24 bits.
    const BITMAPINFOHEADER& GetBmpInfo() const { return m_bmpInfo; }
    // Frame k (bottom-up BGR24 rows, 4-byte aligned); null past the clip's end or on a read error.
    const uint8_t* GetFrame(int k);

private:
    bool Reopen();

    std::string m_strPath;
    std::unique_ptr<CMediaFile> m_pFile;
    std::unique_ptr<CVideoReader> m_pReader;
    int m_nFrames = 0;
    BITMAPINFOHEADER m_bmpInfo;
    int64_t m_nFrameTime = 0; // 100 ns
    int m_nNext = 0;          // the frame the reader gives next
    std::vector<uint8_t> m_frame;
    int m_nHeld = -1;
};
