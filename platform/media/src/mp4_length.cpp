#include "mp4_length.h"

#include "file_bytes.h"
#include "packets_end.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <limits>

namespace {

// Whether the file's top-level boxes follow each other whole up to its very end. A box sized 0 runs
// to wherever the file ends: one its writer never came back to size.
bool BoxesRunWholeToEnd(CFileBytes& file)
{
    const int64_t nSize = file.Size();
    int64_t nPos = 0;
    while (nPos < nSize) {
        uint8_t head[16];
        const size_t cb = file.Read(nPos, head, sizeof head);
        if (cb < 8)
            return false;
        uint64_t nBox = uint64_t(head[0]) << 24 | uint64_t(head[1]) << 16 | uint64_t(head[2]) << 8 | head[3];
        uint64_t cbHead = 8;
        if (nBox == 1) { // the size follows the type, in 64 bits
            if (cb < 16)
                return false;
            nBox = 0;
            for (size_t i = 8; i < 16; ++i)
                nBox = nBox << 8 | head[i];
            cbHead = 16;
        }
        if (nBox < cbHead || nBox > uint64_t(nSize - nPos))
            return false;
        nPos += int64_t(nBox);
    }
    return nSize > 0;
}

// The earliest of the streams' last audio or video samples whose bytes are all in the file, by the
// file's own tables: the stream and its time there. -1 when there is none.
struct SamplePoint {
    int nStream = -1;
    int64_t nTime = 0;
};

SamplePoint LastWholeSamples(const AVFormatContext* pContext, int64_t nFileSize)
{
    SamplePoint point;
    REFERENCE_TIME earliest = std::numeric_limits<REFERENCE_TIME>::max();
    for (unsigned nStream = 0; nStream < pContext->nb_streams; ++nStream) {
        AVStream* pStream = pContext->streams[nStream];
        const AVMediaType eType = pStream->codecpar->codec_type;
        if (eType != AVMEDIA_TYPE_AUDIO && eType != AVMEDIA_TYPE_VIDEO)
            continue;
        for (int i = avformat_index_get_entries_count(pStream) - 1; i >= 0; --i) {
            const AVIndexEntry* pSample = avformat_index_get_entry(pStream, i);
            if (pSample->pos < 0 || pSample->pos + pSample->size > nFileSize)
                continue;
            const REFERENCE_TIME at =
                av_rescale_q(pSample->timestamp, pStream->time_base, AVRational{1, int(kUnitsPerSecond)});
            if (at < earliest) {
                earliest = at;
                point = {int(nStream), pSample->timestamp};
            }
            break;
        }
    }
    return point;
}

// The demuxer lists every sample when it opens the file, also those past its end; it reads the
// samples from the last ones that are there on, as a player would, up to the first that is not.
REFERENCE_TIME ReadLastSamplesEnd(const std::string& strPath, const AVInputFormat* pFormat)
{
    AVFormatContext* pContext = nullptr;
    if (avformat_open_input(&pContext, strPath.c_str(), pFormat, nullptr) < 0)
        return 0;
    // The demuxer gives no duration to pictures stored with an offset between their decoding and
    // showing times (as pictures out of order are): the picture rate that a look into the streams
    // finds gives them one, as when the file is played.
    if (avformat_find_stream_info(pContext, nullptr) < 0) {
        avformat_close_input(&pContext);
        return 0;
    }
    REFERENCE_TIME end = 0;
    const SamplePoint point = LastWholeSamples(pContext, avio_size(pContext->pb));
    if (point.nStream >= 0) {
        // A search that fails leaves the reader at the start, which only takes longer.
        av_seek_frame(pContext, point.nStream, point.nTime, AVSEEK_FLAG_BACKWARD);
        end = ReadLastPacketEnd(pContext);
    }
    avformat_close_input(&pContext);
    return end;
}

} // namespace

std::optional<REFERENCE_TIME> MeasureUnfinishedMp4(const std::string& strPath, const AVInputFormat* pFormat,
                                                   bool bHeaderHasLength)
{
    CFileBytes file(strPath);
    if (BoxesRunWholeToEnd(file) && bHeaderHasLength)
        return std::nullopt;
    return ReadLastSamplesEnd(strPath, pFormat);
}
