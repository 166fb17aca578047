#include "bdmux/clip_info_file.h"

#include "bdmux/byte_writer.h"
#include "bdmux/stream_attributes.h"

namespace {

constexpr uint8_t kStreamCodingInfoLength = 21;
// The transport rate a clip on the disc is read at, at most 48 Mb/s, in bytes per second.
constexpr uint32_t kRecordingRate = 48000000 / 8;

uint32_t Time45k(uint64_t nPts90k)
{
    return static_cast<uint32_t>(nPts90k / 2);
}

void WriteClipInfo(CByteWriter& out, const ClipStreams& clip)
{
    const size_t nLength = out.BeginLength32();
    out.U16(0);
    out.U8(1);  // clip stream type: an AV stream
    out.U8(1);  // application type: the main stream of a movie
    out.U32(0); // no ATC delta
    out.U32(kRecordingRate);
    out.U32(clip.nSourcePackets);
    out.Zeros(128);
    // TS type info: validity, "HDMV", network information (9 bytes), stream format name (16 bytes).
    out.U16(30);
    out.U8(0x80);
    out.Text("HDMV");
    out.Zeros(25);
    out.EndLength32(nLength);
}

void WriteSequenceInfo(CByteWriter& out, const ClipStreams& clip)
{
    const size_t nLength = out.BeginLength32();
    out.U8(0);
    out.U8(1);  // one ATC sequence
    out.U32(0); // beginning with the first source packet
    out.U8(1);  // holding one STC sequence
    out.U8(0);  // its id
    out.U16(clip.nPcrPid);
    out.U32(0); // beginning with the first source packet
    out.U32(Time45k(clip.nStartPts));
    out.U32(Time45k(clip.nEndPts));
    out.EndLength32(nLength);
}

void WriteProgramInfo(CByteWriter& out, const ClipStreams& clip)
{
    const size_t nLength = out.BeginLength32();
    out.U8(0);
    out.U8(1);  // one program
    out.U32(0); // from the first source packet
    out.U16(clip.nPmtPid);
    out.U8(2); // its streams
    out.U8(0); // no groups
    out.U16(clip.nVideoPid);
    out.U8(kStreamCodingInfoLength);
    const size_t nVideoStart = out.Size();
    out.U8(kCodingTypeH264);
    WriteVideoAttributes(out, clip);
    out.U8((clip.bWide ? 3 : 2) << 4); // aspect ratio 16:9 or 4:3; no closed captions
    out.Zeros(kStreamCodingInfoLength - (out.Size() - nVideoStart));
    out.U16(clip.nAudioPid);
    out.U8(kStreamCodingInfoLength);
    const size_t nAudioStart = out.Size();
    out.U8(kCodingTypeAc3);
    WriteAudioAttributes(out, clip);
    out.Text("und");
    out.Zeros(kStreamCodingInfoLength - (out.Size() - nAudioStart));
    out.EndLength32(nLength);
}

void WriteCpi(CByteWriter& out, const ClipStreams& clip)
{
    std::vector<EpCoarse> coarse;
    std::vector<EpFine> fine;
    SplitEpMap(clip.epMap, coarse, fine);
    const size_t nLength = out.BeginLength32();
    out.U16(1); // CPI type: EP map
    const size_t nEpMap = out.Size();
    out.U8(0);
    out.U8(1); // one stream: the video
    out.U16(clip.nVideoPid);
    // 10 reserved bits, the stream type (video: 1), 16 bits of coarse count, 18 bits of fine count.
    const uint64_t nCounts = (uint64_t{1} << 34) | (uint64_t{coarse.size()} << 18) | fine.size();
    out.U16(static_cast<uint32_t>(nCounts >> 32));
    out.U32(static_cast<uint32_t>(nCounts));
    const size_t nStreamStart = out.Reserve32();
    out.Patch32(nStreamStart, static_cast<uint32_t>(out.Size() - nEpMap));
    const size_t nStream = out.Size();
    const size_t nFineStart = out.Reserve32();
    for (const EpCoarse& entry : coarse) {
        out.U32((entry.nFirstFine << 14) | entry.nPtsCoarse);
        out.U32(entry.nSpn);
    }
    out.Patch32(nFineStart, static_cast<uint32_t>(out.Size() - nStream));
    for (const EpFine& entry : fine)
        out.U32((entry.nPtsFine << 17) | entry.nSpnFine); // not an angle change; no I-end offset given
    out.EndLength32(nLength);
}

} // namespace

void SplitEpMap(const std::vector<EpEntry>& entries, std::vector<EpCoarse>& coarse, std::vector<EpFine>& fine)
{
    coarse.clear();
    fine.clear();
    for (const EpEntry& entry : entries) {
        const uint32_t nPtsCoarse = static_cast<uint32_t>((entry.nPts >> 19) & 0x3FFF);
        if (coarse.empty() || coarse.back().nPtsCoarse != nPtsCoarse ||
            (coarse.back().nSpn >> 17) != (entry.nSpn >> 17))
            coarse.push_back({static_cast<uint32_t>(fine.size()), nPtsCoarse, entry.nSpn});
        fine.push_back({static_cast<uint32_t>((entry.nPts >> 9) & 0x7FF), entry.nSpn & 0x1FFFF});
    }
}

std::vector<uint8_t> MakeClipInfoFile(const ClipStreams& clip)
{
    CByteWriter out;
    out.Text("HDMV0200");
    const size_t nSequence = out.Reserve32();
    const size_t nProgram = out.Reserve32();
    const size_t nCpi = out.Reserve32();
    const size_t nClipMark = out.Reserve32();
    out.U32(0); // no extension data
    out.Zeros(12);
    WriteClipInfo(out, clip);
    out.Patch32(nSequence, static_cast<uint32_t>(out.Size()));
    WriteSequenceInfo(out, clip);
    out.Patch32(nProgram, static_cast<uint32_t>(out.Size()));
    WriteProgramInfo(out, clip);
    out.Patch32(nCpi, static_cast<uint32_t>(out.Size()));
    WriteCpi(out, clip);
    out.Patch32(nClipMark, static_cast<uint32_t>(out.Size()));
    out.U32(0); // no clip marks
    return out.Bytes();
}
