/*
 * Reads a video clip as RGB24 frames through the media layer. Load opens the clip, takes the frame
 * size and frame time from the reader's RGB24 type, counts the frames by reading them all, then
 * reopens the clip to rewind. GetFrame reads forward from m_nNext, reopens to go back, and keeps
 * the last frame so that asking for it again reads nothing.
 */
#include "movella.h"

#include "media/media_file.h"

CMovella::CMovella() = default;
CMovella::~CMovella() = default;

bool CMovella::Reopen()
{
    // The old reader was opened on the old file, so it is released before the file is replaced.
    m_pReader.reset();
    m_pFile = std::make_unique<CMediaFile>();
    if (m_pFile->Open(m_strPath, nullptr) != S_OK || !m_pFile->HasVideo())
        return false;
    m_pReader = std::make_unique<CVideoReader>();
    if (m_pReader->Open(*m_pFile) != S_OK) {
        m_pReader.reset();
        return false;
    }
    m_nNext = 0;
    return true;
}

bool CMovella::Load(const std::string& strPath)
{
    m_strPath = strPath;
    // A new clip invalidates any held frame.
    m_nHeld = -1;
    if (!Reopen())
        return false;
    const CMediaType type = m_pReader->GetRgb24Type();
    m_bmpInfo.biWidth = type.bmiHeader.biWidth;
    // A negative height means top-down rows; the stored height is always positive.
    m_bmpInfo.biHeight = type.bmiHeader.biHeight < 0 ? -type.bmiHeader.biHeight : type.bmiHeader.biHeight;
    m_bmpInfo.biBitCount = 24;
    m_nFrameTime = type.AvgTimePerFrame;
    // Counting the frames once is exact whatever the container says of its length.
    std::vector<uint8_t> picture;
    REFERENCE_TIME tStart = 0;
    m_nFrames = 0;
    while (m_pReader->ReadFrame(picture, tStart) == S_OK)
        ++m_nFrames;
    // The second Reopen rewinds the reader after counting.
    return m_bmpInfo.biWidth > 0 && m_bmpInfo.biHeight > 0 && Reopen();
}

const uint8_t* CMovella::GetFrame(int k)
{
    if (k < 0 || k >= m_nFrames || !m_pReader)
        return nullptr;
    if (k == m_nHeld)
        return m_frame.data();
    // Going back reopens the clip and reads again from frame 0: with frame 10 held and k = 5,
    // frames 0 to 5 are read.
    if (k < m_nNext && !Reopen())
        return nullptr;
    REFERENCE_TIME tStart = 0;
    // Frames between the next one and k are read and discarded, so a jump ahead costs one read per
    // frame.
    while (m_nNext <= k) {
        if (m_pReader->ReadFrame(m_frame, tStart) != S_OK)
            return nullptr;
        ++m_nNext;
    }
    m_nHeld = k;
    return m_frame.data();
}
