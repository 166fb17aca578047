#include "matroska_length.h"

#include "file_bytes.h"
#include "packets_end.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kEbmlId = 0x1A45DFA3;
constexpr uint32_t kSegmentId = 0x18538067;
constexpr uint32_t kClusterId = 0x1F43B675;
constexpr uint32_t kChecksumId = 0xBF;
constexpr uint32_t kTimestampId = 0xE7;
constexpr uint64_t kUnknownSize = UINT64_MAX;

// An EBML element's ID and the size of what it holds.
struct ElementHead {
    uint32_t nId = 0;
    uint64_t nSize = 0; // kUnknownSize for one that runs on to where its parent ends
    size_t cbHead = 0;  // bytes of the ID and the size; 0 when they are not valid
};

// An EBML number of at most nMaxBytes: its first byte's leading zeros say how many bytes follow. An ID
// keeps that marker bit; a size does not, and is unknown when all its bits are set. 0 bytes when none
// is valid there.
size_t ReadNumber(const uint8_t* p, size_t cb, size_t nMaxBytes, bool bId, uint64_t& nValue)
{
    if (cb == 0 || p[0] == 0)
        return 0;
    const size_t nBytes = size_t(std::countl_zero(p[0])) + 1;
    if (nBytes > nMaxBytes || nBytes > cb)
        return 0;
    nValue = bId ? p[0] : p[0] & (0xFFu >> nBytes);
    for (size_t i = 1; i < nBytes; ++i)
        nValue = nValue << 8 | p[i];
    if (!bId && nValue == (uint64_t(1) << (7 * nBytes)) - 1)
        nValue = kUnknownSize;
    return nBytes;
}

ElementHead ParseHead(const uint8_t* p, size_t cb)
{
    ElementHead head;
    uint64_t nId = 0;
    const size_t cbId = ReadNumber(p, cb, 4, true, nId);
    const size_t cbSize = cbId ? ReadNumber(p + cbId, cb - cbId, 8, false, head.nSize) : 0;
    if (cbSize) {
        head.nId = uint32_t(nId);
        head.cbHead = cbId + cbSize;
    }
    return head;
}

ElementHead ReadHead(CFileBytes& file, int64_t nPos)
{
    uint8_t bytes[12];
    return ParseHead(bytes, file.Read(nPos, bytes, sizeof bytes));
}

// Where the segment's first cluster begins (-1 when it cannot be found), and whether the file holds
// the segment as its header sizes it.
struct SegmentLayout {
    int64_t nFirstCluster = -1;
    bool bWhole = false;
};

SegmentLayout ReadLayout(CFileBytes& file)
{
    SegmentLayout layout;
    ElementHead head = ReadHead(file, 0);
    if (head.nId != kEbmlId || head.nSize == kUnknownSize)
        return layout;
    int64_t nPos = int64_t(head.cbHead + head.nSize);
    head = ReadHead(file, nPos);
    if (head.nId != kSegmentId)
        return layout;
    nPos += int64_t(head.cbHead);
    layout.bWhole = head.nSize != kUnknownSize && head.nSize <= uint64_t(file.Size() - nPos);
    // What comes before the clusters (track list, tags, attachments) is sized.
    for (;;) {
        head = ReadHead(file, nPos);
        if (!head.cbHead)
            return layout;
        if (head.nId == kClusterId) {
            layout.nFirstCluster = nPos;
            return layout;
        }
        if (head.nSize == kUnknownSize || head.nSize >= uint64_t(file.Size() - nPos))
            return layout;
        nPos += int64_t(head.cbHead + head.nSize);
    }
}

// Whether a cluster begins at nPos: its ID, its size, then its time (after a checksum, when it has one).
// Picture or sound data that happens to spell the ID seldom goes on so.
bool IsClusterAt(CFileBytes& file, int64_t nPos)
{
    uint8_t bytes[32];
    const size_t cb = file.Read(nPos, bytes, sizeof bytes);
    const ElementHead cluster = ParseHead(bytes, cb);
    if (cluster.nId != kClusterId)
        return false;
    size_t nAt = cluster.cbHead;
    ElementHead first = ParseHead(bytes + nAt, cb - nAt);
    if (first.nId == kChecksumId && first.nSize == 4) {
        nAt += first.cbHead + 4;
        if (nAt > cb)
            return false;
        first = ParseHead(bytes + nAt, cb - nAt);
    }
    return first.nId == kTimestampId && first.nSize >= 1 && first.nSize <= 8;
}

// The last cluster that begins at nFrom or after and before nBefore; -1 when there is none.
int64_t FindClusterBefore(CFileBytes& file, int64_t nFrom, int64_t nBefore)
{
    constexpr int64_t kChunk = 1024 * 1024;
    std::vector<uint8_t> chunk;
    for (int64_t nEnd = nBefore; nEnd > nFrom;) {
        const int64_t nStart = std::max(nFrom, nEnd - kChunk);
        // Three bytes more: an ID that begins in this chunk may end in the next.
        chunk.resize(size_t(nEnd - nStart) + 3);
        chunk.resize(file.Read(nStart, chunk.data(), chunk.size()));
        for (int64_t i = std::min<int64_t>(nEnd - nStart, int64_t(chunk.size()) - 3) - 1; i >= 0; --i)
            if (chunk[size_t(i)] == 0x1F && chunk[size_t(i) + 1] == 0x43 && chunk[size_t(i) + 2] == 0xB6 &&
                chunk[size_t(i) + 3] == 0x75 && IsClusterAt(file, nStart + i))
                return nStart + i;
        nEnd = nStart;
    }
    return -1;
}

// The file read as its head (up to its first cluster) followed at once by its clusters from nTail on:
// a demuxer reading it in order, as from a stream, never searches inside the file, where a Matroska
// reader sent into the middle of a cluster loses its way.
struct JoinedInput {
    CFileBytes& file;
    int64_t nHeadEnd;
    int64_t nTail;
    int64_t nRead = 0;
};

int ReadJoined(void* pOpaque, uint8_t* pTo, int cb)
{
    JoinedInput& in = *static_cast<JoinedInput*>(pOpaque);
    const bool bHead = in.nRead < in.nHeadEnd;
    const int64_t nPos = bHead ? in.nRead : in.nTail + (in.nRead - in.nHeadEnd);
    const int64_t nLimit = bHead ? in.nHeadEnd : in.file.Size();
    const size_t cbRead = in.file.Read(nPos, pTo, size_t(std::clamp<int64_t>(nLimit - nPos, 0, cb)));
    in.nRead += int64_t(cbRead);
    return cbRead ? int(cbRead) : AVERROR_EOF;
}

// Where the audio and video packets of the clusters from nTail on end; 0 when there are none.
REFERENCE_TIME ReadPacketsEnd(CFileBytes& file, const AVInputFormat* pFormat, int64_t nHeadEnd, int64_t nTail)
{
    constexpr int kBuffer = 64 * 1024;
    JoinedInput input{file, nHeadEnd, nTail};
    auto* pBuffer = static_cast<uint8_t*>(av_malloc(kBuffer));
    AVIOContext* pInput =
        pBuffer ? avio_alloc_context(pBuffer, kBuffer, 0, &input, ReadJoined, nullptr, nullptr) : nullptr;
    AVFormatContext* pContext = pInput ? avformat_alloc_context() : nullptr;
    REFERENCE_TIME end = 0;
    if (pContext) {
        pContext->pb = pInput;
        pContext->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // A context that does not open is freed by avformat_open_input.
    if (pContext && avformat_open_input(&pContext, nullptr, pFormat, nullptr) == 0) {
        end = ReadLastPacketEnd(pContext);
        avformat_close_input(&pContext);
    } else {
        avformat_free_context(pContext);
    }
    if (pInput)
        av_freep(&pInput->buffer); // the reader may have put a buffer of its own in
    else
        av_free(pBuffer);
    avio_context_free(&pInput);
    return end;
}

} // namespace

std::optional<REFERENCE_TIME> MeasureUnfinishedMatroska(const std::string& strPath, const AVInputFormat* pFormat,
                                                        bool bHeaderHasLength)
{
    CFileBytes file(strPath);
    const SegmentLayout layout = ReadLayout(file);
    if (layout.bWhole && bHeaderHasLength)
        return std::nullopt;
    // From the last cluster back: one cut inside its first block has no packet to give.
    int64_t nBefore = file.Size();
    while (layout.nFirstCluster >= 0) {
        const int64_t nCluster = FindClusterBefore(file, layout.nFirstCluster, nBefore);
        if (nCluster < 0)
            break;
        if (const REFERENCE_TIME end = ReadPacketsEnd(file, pFormat, layout.nFirstCluster, nCluster); end > 0)
            return end;
        nBefore = nCluster;
    }
    return 0;
}
