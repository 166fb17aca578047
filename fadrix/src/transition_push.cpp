/*
 * Push transitions slide picture A out and picture B in from one of four directions by copying
 * whole runs of 3-byte pixels. Shift turns frame k into the pushed distance, and RowFromTop counts
 * rows from the top by reading stored row H - 1 - y. Transition checks HasFrameSizedImages first,
 * so every row is the frame width long.
 */
#include <algorithm>
#include <cstring>

#include "cximage/ximage.h"
#include "fadrix/transition_basic.h"

int CTransitionPush::GetTransitionName(char* buffer, unsigned int size)
{
    static const char* const kNames[] = {"   Push - L. to R.", "   Push - R. to L.", "   Push - Up to Down",
                                         "   Push - Down to Up"};
    const bool known = m_nDirection >= 0 && m_nDirection < 4;
    // A direction outside 0 to 3 gets the fallback name.
    return CopyTransitionName(buffer, size, known ? kNames[m_nDirection] : "Push unknow");
}

void CTransitionPush::Transition(int k, CxImage* output)
{
    if (!HasFrameSizedImages(output))
        return;
    switch (m_nDirection) {
    case LeftToRight: TransitionLtoR(k, output); break;
    case RightToLeft: TransitionRtoL(k, output); break;
    case UpToDown: TransitionUtoD(k, output); break;
    case DownToUp: TransitionDtoU(k, output); break;
    // An unknown direction leaves the output untouched.
    default: break;
    }
}

int CTransitionPush::Shift(int k, int length) const
{
    // Width 720, N 30 and k 10 give 720 / 30 * 10 = 240 pixels. The clamp holds any frame past N
    // at the full length.
    return std::clamp(static_cast<int>(static_cast<double>(length) / m_nTotalFrames * k), 0, length);
}

uint8_t* CTransitionPush::RowFromTop(CxImage* image, int y) const
{
    return image->GetBits(static_cast<uint32_t>(m_nHeight - 1 - y));
}

void CTransitionPush::TransitionLtoR(int k, CxImage* output)
{
    // B's last c pixels, then A's first W - c: A moves right and B enters from the left.
    const int c = Shift(k, m_nWidth);
    for (int y = 0; y < m_nHeight; ++y) {
        uint8_t* out = RowFromTop(output, y);
        std::memcpy(out, RowFromTop(m_pImageB, y) + 3 * (m_nWidth - c), 3 * static_cast<size_t>(c));
        std::memcpy(out + 3 * c, RowFromTop(m_pImageA, y), 3 * static_cast<size_t>(m_nWidth - c));
    }
}

void CTransitionPush::TransitionRtoL(int k, CxImage* output)
{
    // A's pixels from c onwards move to the left edge, and B's first c pixels fill the right side.
    const int c = Shift(k, m_nWidth);
    for (int y = 0; y < m_nHeight; ++y) {
        uint8_t* out = RowFromTop(output, y);
        std::memcpy(out, RowFromTop(m_pImageA, y) + 3 * c, 3 * static_cast<size_t>(m_nWidth - c));
        std::memcpy(out + 3 * (m_nWidth - c), RowFromTop(m_pImageB, y), 3 * static_cast<size_t>(c));
    }
}

void CTransitionPush::TransitionUtoD(int k, CxImage* output)
{
    // The top c rows are B's bottom c rows; below them A's top H - c rows.
    const int c = Shift(k, m_nHeight);
    const size_t bytes = 3 * static_cast<size_t>(m_nWidth);
    for (int y = 0; y < m_nHeight; ++y) {
        // With H 480 and c 120, rows 0 to 119 come from B's rows 360 to 479, and rows from 120
        // onwards come from A starting at its row 0.
        const uint8_t* src = y < c ? RowFromTop(m_pImageB, m_nHeight - c + y) : RowFromTop(m_pImageA, y - c);
        std::memcpy(RowFromTop(output, y), src, bytes);
    }
}

void CTransitionPush::TransitionDtoU(int k, CxImage* output)
{
    // The bottom c rows are B's top c rows; above them A's bottom H - c rows.
    const int c = Shift(k, m_nHeight);
    const size_t bytes = 3 * static_cast<size_t>(m_nWidth);
    for (int y = 0; y < m_nHeight; ++y) {
        const int split = m_nHeight - c;
        const uint8_t* src = y < split ? RowFromTop(m_pImageA, y + c) : RowFromTop(m_pImageB, y - split);
        std::memcpy(RowFromTop(output, y), src, bytes);
    }
}
