#include "bdmux/playlist_file.h"

#include "bdmux/byte_writer.h"
#include "bdmux/stream_attributes.h"

namespace {

constexpr uint32_t kTicksPerMinute = 45000 * 60;

void WriteAppInfo(CByteWriter& out)
{
    const size_t nLength = out.BeginLength32();
    out.U8(0);
    out.U8(1); // sequential playback
    out.U16(0);
    out.Zeros(8);    // no user operation is masked
    out.U16(0x4000); // an application's sound may be mixed in; random access is not forbidden
    out.EndLength32(nLength);
}

// A stream entry of the STN table: a stream of the play item's clip, by PID.
void WriteStreamEntry(CByteWriter& out, uint16_t nPid)
{
    out.U8(9);
    out.U8(1);
    out.U16(nPid);
    out.Zeros(6);
}

void WriteStnTable(CByteWriter& out, const ClipStreams& clip, const std::string& strAudioLanguage)
{
    const size_t nStart = out.Size();
    out.U16(0); // the length, set below
    out.U16(0);
    out.U8(1);    // primary video streams
    out.U8(1);    // primary audio streams
    out.Zeros(5); // no presentation or interactive graphics, secondary audio or video, PiP graphics
    out.Zeros(5);
    WriteStreamEntry(out, clip.nVideoPid);
    out.U8(5);
    out.U8(kCodingTypeH264);
    WriteVideoAttributes(out, clip);
    out.Zeros(3);
    WriteStreamEntry(out, clip.nAudioPid);
    out.U8(5);
    out.U8(kCodingTypeAc3);
    WriteAudioAttributes(out, clip);
    out.Text(strAudioLanguage.size() == 3 ? strAudioLanguage : "und");
    out.Patch16(nStart, static_cast<uint16_t>(out.Size() - nStart - 2));
}

void WritePlayItem(CByteWriter& out, const ClipStreams& clip, const std::string& strClipName,
                   const std::string& strAudioLanguage, uint32_t nIn, uint32_t nOut)
{
    const size_t nStart = out.Size();
    out.U16(0); // the length, set below
    out.Text(strClipName);
    out.Text("M2TS");
    out.U16(1); // not multi-angle; connection condition 1 (the first item)
    out.U8(0);  // STC id
    out.U32(nIn);
    out.U32(nOut);
    out.Zeros(8); // no user operation is masked
    out.U8(0);    // no random access flag
    out.U8(0);    // no still
    out.U16(0);
    WriteStnTable(out, clip, strAudioLanguage);
    out.Patch16(nStart, static_cast<uint16_t>(out.Size() - nStart - 2));
}

void WriteMarks(CByteWriter& out, const std::vector<uint32_t>& times)
{
    const size_t nLength = out.BeginLength32();
    out.U16(static_cast<uint32_t>(times.size()));
    for (uint32_t nTime : times) {
        out.U8(0);
        out.U8(1);  // an entry mark: a chapter
        out.U16(0); // in the first play item
        out.U32(nTime);
        out.U16(0xFFFF); // no elementary stream
        out.U32(0);      // no duration
    }
    out.EndLength32(nLength);
}

} // namespace

std::vector<uint32_t> ChapterTimes(uint32_t nIn, uint32_t nOut, int nChapterMinutes)
{
    std::vector<uint32_t> times{nIn};
    if (nChapterMinutes <= 0)
        return times;
    const uint64_t nStep = uint64_t{kTicksPerMinute} * static_cast<uint64_t>(nChapterMinutes);
    for (uint64_t nTime = uint64_t{nIn} + nStep; nTime < nOut; nTime += nStep)
        times.push_back(static_cast<uint32_t>(nTime));
    return times;
}

std::vector<uint8_t> MakePlaylistFile(const ClipStreams& clip, const std::string& strClipName, int nChapterMinutes,
                                      const std::string& strAudioLanguage)
{
    const uint32_t nIn = static_cast<uint32_t>(clip.nStartPts / 2);
    const uint32_t nOut = static_cast<uint32_t>(clip.nEndPts / 2);
    CByteWriter out;
    out.Text("MPLS0200");
    const size_t nPlayList = out.Reserve32();
    const size_t nMarks = out.Reserve32();
    out.U32(0); // no extension data
    out.Zeros(20);
    WriteAppInfo(out);
    out.Patch32(nPlayList, static_cast<uint32_t>(out.Size()));
    const size_t nLength = out.BeginLength32();
    out.U16(0);
    out.U16(1); // one play item
    out.U16(0); // no sub-paths
    WritePlayItem(out, clip, strClipName, strAudioLanguage, nIn, nOut);
    out.EndLength32(nLength);
    out.Patch32(nMarks, static_cast<uint32_t>(out.Size()));
    WriteMarks(out, ChapterTimes(nIn, nOut, nChapterMinutes));
    return out.Bytes();
}
