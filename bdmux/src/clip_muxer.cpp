/*
 * Joins the job's input files into one transport stream clip and reports what the disc's structure
 * files need. CInput opens a file, picks its first H.264 and first AC-3 stream and sets up an
 * Annex B filter. CClipJoiner moves each file's times onto one 90 kHz time line, fills in missing
 * decoding times and hands packets to COutput. COutput's mpegts muxer writes through a
 * CBdavPacketiser into the file. After Close, MuxClip reads the PIDs, packet count, entry points
 * and PTS range from the packetiser, so those are read only once all output is done.
 */
#include "bdmux/clip_muxer.h"

#include "bdmux/bdav_packetiser.h"
#include "bdmux/h264_access_unit.h"
#include "bdmux/h264_scanning.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// All joining arithmetic uses this time base; Write rescales to each stream's time base as it
// stands after the header, which the muxer may have changed.
constexpr AVRational kClock90k{1, 90000};
// The muxer's AVIO buffer size; WritePackets gets chunks that need not end on a packet, which is
// why the packetiser keeps a partial packet between calls.
constexpr int kIoBufferSize = 1 << 16;

std::string AvError(int nError)
{
    char sz[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, sz, sizeof sz);
    return sz;
}

struct InputCloser {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct BsfFreer {
    void operator()(AVBSFContext* p) const { av_bsf_free(&p); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// fclose's result is lost here, so Close releases the file and closes it itself to check.
struct FileCloser {
    void operator()(std::FILE* p) const { std::fclose(p); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using BsfPtr = std::unique_ptr<AVBSFContext, BsfFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// The transport stream muxer writing through the packetiser into the output file.
class COutput {
public:
    // The destructor body runs before the members are destroyed, so the AVIO context, whose opaque
    // is the packetiser, is gone before the packetiser is. The buffer is taken from pb, not from
    // the pointer given to avio_alloc_context.
    ~COutput()
    {
        if (m_pContext) {
            if (m_pContext->pb)
                av_freep(&m_pContext->pb->buffer);
            avio_context_free(&m_pContext->pb);
            avformat_free_context(m_pContext);
        }
    }

    // The order matters: the packetiser must exist before the AVIO context that points at it, and
    // the streams must exist before the header is written.
    bool Open(const std::string& strPath, const MuxJob& job, const AVCodecParameters& video,
              const AVCodecParameters& audio, std::string& strError)
    {
        m_pFile.reset(std::fopen(strPath.c_str(), "wb"));
        if (!m_pFile) {
            strError = "cannot create " + strPath + ": " + std::strerror(errno);
            return false;
        }
        BdavOptions options;
        // The muxer's Blu-ray mode gives the sound the extended stream id; its source packets' headers
        // are made here, from the clock references.
        options.bHeaderedInput = job.bNewAudioPes;
        // With nPcrPid 0 the packetiser keeps clock references where the muxer put them; otherwise
        // TakeMuxed moves them into packets of kPcrPid and rewrites the PMT to name that PID.
        options.nPcrPid = job.bPcrOnVideoPid ? 0 : kPcrPid;
        m_packetiser = std::make_unique<CBdavPacketiser>(
            kVideoPid,
            [this](const uint8_t* pData, size_t nSize) {
                if (std::fwrite(pData, 1, nSize, m_pFile.get()) == nSize)
                    return true;
                // errno is saved at once so a later call cannot overwrite the cause before
                // WriteErrorText reports it.
                m_nWriteError = errno;
                return false;
            },
            options);
        int nError = avformat_alloc_output_context2(&m_pContext, nullptr, "mpegts", nullptr);
        if (nError < 0)
            return Fail("the transport stream muxer cannot be made", nError, strError);
        auto* pBuffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        // Write flag 1 with no read or seek callback: the muxer can only append, and every byte
        // goes to the packetiser through WritePackets.
        m_pContext->pb = pBuffer ? avio_alloc_context(pBuffer, kIoBufferSize, 1, m_packetiser.get(), nullptr,
                                                      &COutput::WritePackets, nullptr)
                                 : nullptr;
        // If av_malloc failed, pBuffer is null; if avio_alloc_context failed, nothing owns the
        // buffer yet, so it is freed here either way.
        if (!m_pContext->pb) {
            av_free(pBuffer);
            return Fail("no memory for the stream", AVERROR(ENOMEM), strError);
        }
        // Video becomes stream 0 and audio stream 1; CClipJoiner's output indexes 0 and 1 rely on
        // this order.
        for (const auto& [pParameters, nPid] : {std::pair{&video, kVideoPid}, std::pair{&audio, kAudioPid}}) {
            AVStream* pStream = avformat_new_stream(m_pContext, nullptr);
            if (!pStream || (nError = avcodec_parameters_copy(pStream->codecpar, pParameters)) < 0)
                return Fail("the stream cannot be added", pStream ? nError : AVERROR(ENOMEM), strError);
            // The packets come in Annex B form, with their parameter sets: the container's are not used.
            av_freep(&pStream->codecpar->extradata);
            pStream->codecpar->extradata_size = 0;
            pStream->codecpar->codec_tag = 0;
            // The mpegts muxer takes the stream id as the stream's PID.
            pStream->id = nPid;
            pStream->time_base = kClock90k;
        }
        AVDictionary* pOptions = nullptr;
        // In m2ts mode the muxer writes 192-byte packets, which is why bHeaderedInput follows the
        // same flag: the packetiser skips those four header bytes and writes its own.
        av_dict_set(&pOptions, "mpegts_m2ts_mode", job.bNewAudioPes ? "1" : "0", 0);
        av_dict_set_int(&pOptions, "mpegts_pmt_start_pid", kPmtPid, 0);
        // Each picture begins to arrive this long before it is decoded: the decoder's buffer holds no
        // more than that much of the stream.
        m_pContext->max_delay = job.nVbvMilliseconds * 1000;
        // pOptions is freed whether or not the header succeeds.
        nError = avformat_write_header(m_pContext, &pOptions);
        av_dict_free(&pOptions);
        if (nError < 0)
            return Fail("the transport stream cannot be started", nError, strError);
        return true;
    }

    AVRational TimeBase(int nStream) const { return m_pContext->streams[nStream]->time_base; }

    bool Write(AVPacket* pPacket, std::string& strError)
    {
        // Failures caused by the file carry the saved errno text in the message.
        const int nError = av_interleaved_write_frame(m_pContext, pPacket);
        return nError >= 0 || Fail("a packet cannot be written" + WriteErrorText(), nError, strError);
    }

    bool Close(const std::string& strPath, std::string& strError)
    {
        // The trailer pushes out the muxer's queued packets, avio_flush hands the last buffered
        // bytes to the packetiser, and Finish pads to whole aligned units and writes what is still
        // waiting; in any other order the end of the stream would be lost.
        int nError = av_write_trailer(m_pContext);
        if (nError < 0)
            return Fail("the transport stream cannot be ended", nError, strError);
        avio_flush(m_pContext->pb);
        // pb->error is set when WritePackets returned AVERROR(EIO).
        if (m_pContext->pb->error < 0)
            return Fail("the stream cannot be written", m_pContext->pb->error, strError);
        if (!m_packetiser->Finish()) {
            strError = "the stream cannot be written to " + strPath + WriteErrorText();
            return false;
        }
        // release() keeps FileCloser from closing the file a second time.
        if (std::fflush(m_pFile.get()) != 0 || std::fclose(m_pFile.release()) != 0) {
            strError = "cannot write " + strPath + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }

    // Its counts and maps are complete only after Close.
    const CBdavPacketiser& Packetiser() const { return *m_packetiser; }

private:
    static int WritePackets(void* pOpaque, uint8_t* pData, int nSize)
    {
        // Returning a negative code makes the muxer stop and record the error in pb.
        return static_cast<CBdavPacketiser*>(pOpaque)->Write(pData, static_cast<size_t>(nSize)) ? nSize : AVERROR(EIO);
    }

    // Always false, so callers can return its result directly.
    static bool Fail(const std::string& strWhat, int nError, std::string& strError)
    {
        strError = strWhat + ": " + AvError(nError);
        return false;
    }

    // Why the file took no more, for the message: a full disk is the one the user can mend.
    std::string WriteErrorText() const
    {
        return m_nWriteError ? std::string(" (") + std::strerror(m_nWriteError) + ")" : "";
    }

    std::unique_ptr<std::FILE, FileCloser> m_pFile;
    int m_nWriteError = 0;
    std::unique_ptr<CBdavPacketiser> m_packetiser;
    AVFormatContext* m_pContext = nullptr;
};

// One input file: its H.264 and AC-3 streams.
struct CInput {
    // Declared before pAnnexB, so the filter is freed before the input it reads from is closed.
    InputPtr pContext;
    int nVideo = -1, nAudio = -1;
    BsfPtr pAnnexB;

    bool Open(const std::string& strPath, std::string& strError)
    {
        AVFormatContext* pRaw = nullptr;
        // With no format given, the file's format is probed.
        int nError = avformat_open_input(&pRaw, strPath.c_str(), nullptr, nullptr);
        if (nError < 0) {
            strError = strPath + ": " + AvError(nError);
            return false;
        }
        // Owned from here, so every later failure closes the file.
        pContext.reset(pRaw);
        if ((nError = avformat_find_stream_info(pRaw, nullptr)) < 0) {
            strError = strPath + ": " + AvError(nError);
            return false;
        }
        for (unsigned i = 0; i < pRaw->nb_streams; ++i) {
            const AVCodecID id = pRaw->streams[i]->codecpar->codec_id;
            // Only the first stream of each kind is used; packets of other streams are dropped in
            // AddFile.
            if (id == AV_CODEC_ID_H264 && nVideo < 0)
                nVideo = static_cast<int>(i);
            else if (id == AV_CODEC_ID_AC3 && nAudio < 0)
                nAudio = static_cast<int>(i);
        }
        if (nVideo < 0 || nAudio < 0) {
            strError = strPath + ": the file holds no " + (nVideo < 0 ? "H.264 video" : "AC-3 sound");
            return false;
        }
        // The transport stream carries H.264 as a byte stream with the parameter sets before every
        // random-access picture, which a container keeps apart.
        AVBSFContext* pBsf = nullptr;
        const AVBitStreamFilter* pFilter = av_bsf_get_by_name("h264_mp4toannexb");
        if (!pFilter || (nError = av_bsf_alloc(pFilter, &pBsf)) < 0) {
            strError = "the H.264 byte stream filter is missing";
            return false;
        }
        pAnnexB.reset(pBsf);
        // The filter takes the stream's codec parameters, including its extradata; the copy's
        // result is not checked.
        avcodec_parameters_copy(pBsf->par_in, Video().codecpar);
        // Output packets keep this time base unless the filter changes it, which is why ToClipTime
        // uses time_base_out.
        pBsf->time_base_in = Video().time_base;
        if ((nError = av_bsf_init(pBsf)) < 0) {
            strError = strPath + ": " + AvError(nError);
            return false;
        }
        return true;
    }

    // Valid only after Open has found both streams.
    const AVStream& Video() const { return *pContext->streams[nVideo]; }
    const AVStream& Audio() const { return *pContext->streams[nAudio]; }
};

// Whether a file's streams can follow the first file's in one clip.
bool SameFormat(const CInput& first, const CInput& next)
{
    const AVCodecParameters& v1 = *first.Video().codecpar;
    const AVCodecParameters& v2 = *next.Video().codecpar;
    const AVCodecParameters& a1 = *first.Audio().codecpar;
    const AVCodecParameters& a2 = *next.Audio().codecpar;
    // Only picture size, sample rate and channel count are compared; frame rate and codec profile
    // are not.
    return v1.width == v2.width && v1.height == v2.height && a1.sample_rate == a2.sample_rate &&
           a1.ch_layout.nb_channels == a2.ch_layout.nb_channels;
}

// Puts the packets of file after file on the clip's time line and hands them to the output. A container
// leaves the decoding time of a file's first pictures unset where pictures are reordered; they get the
// times before the first one known, one picture apart.
class CClipJoiner {
public:
    CClipJoiner(COutput& output, const MuxJob& job)
        : m_output(output), m_nFrameTicks(std::max<int64_t>(1, std::llround(90000.0 / job.dFrameRate))),
          m_bInsertSei(job.bInsertSei)
    {}

    bool AddFile(CInput& input, const std::string& strName, std::string& strError)
    {
        AVFormatContext& context = *input.pContext;
        // An unknown start time counts as 0; 1.4 s (1400000 µs) becomes 126000 ticks.
        const int64_t nFileStart =
            context.start_time == AV_NOPTS_VALUE ? 0 : av_rescale_q(context.start_time, AV_TIME_BASE_Q, kClock90k);
        // The file's first decoding times, a few pictures before its first picture shown, must still
        // come after the last file's.
        if (m_bAnyVideo)
            m_nClipTime = std::max(m_nClipTime, m_nLastDts + (input.Video().codecpar->video_delay + 2) * m_nFrameTicks);
        // Example: clip time 914400 and file start 126000 give a shift of 788400.
        m_nShift = m_nClipTime - nFileStart;
        m_nFileEnd = m_nClipTime;
        m_bFileDts = false;
        m_strFile = strName;
        PacketPtr pPacket(av_packet_alloc());
        if (!pPacket) {
            strError = "no memory for a packet";
            return false;
        }
        int nError = 0;
        bool bOk = true;
        // A failed Emit or FilterVideo ends the loop; unref lets the same packet be reused for the
        // next read.
        while (bOk && (nError = av_read_frame(&context, pPacket.get())) >= 0) {
            if (pPacket->stream_index == input.nAudio)
                bOk = Emit(*pPacket, 1, input.Audio().time_base, strError);
            else if (pPacket->stream_index == input.nVideo)
                bOk = FilterVideo(input, pPacket.get(), strError);
            av_packet_unref(pPacket.get());
        }
        // A read error other than end of file is reported only when nothing failed before, so an
        // earlier message is kept.
        if (bOk && nError != AVERROR_EOF) {
            strError = strName + ": " + AvError(nError);
            return false;
        }
        // Sending nullptr drains the filter's last packets; pictures still waiting because the
        // file never gave a decoding time then get times ending just after the first picture
        // shown.
        bOk = bOk && FilterVideo(input, nullptr, strError) && EmitPending(PendingEndDts(), strError);
        // Filter failures set no message of their own, so a general one is given here.
        if (!bOk && strError.empty())
            strError = strName + ": its video cannot be turned into a byte stream";
        // The next file starts where this file's last packet ends.
        m_nClipTime = m_nFileEnd;
        return bOk;
    }

private:
    // Sends one packet (nullptr: the end) through the file's byte stream filter and emits what comes out.
    bool FilterVideo(CInput& input, AVPacket* pPacket, std::string& strError)
    {
        if (av_bsf_send_packet(input.pAnnexB.get(), pPacket) < 0)
            return false;
        for (;;) {
            // A new packet is needed each round because m_pending may keep the previous one.
            PacketPtr pOut(av_packet_alloc());
            if (!pOut)
                return false;
            const int nError = av_bsf_receive_packet(input.pAnnexB.get(), pOut.get());
            // EAGAIN means the filter needs more input; EOF comes only after the nullptr flush.
            if (nError == AVERROR(EAGAIN) || nError == AVERROR_EOF)
                return true;
            if (nError < 0)
                return false;
            ToClipTime(*pOut, input.pAnnexB->time_base_out);
            if (m_bInsertSei && !PrepareAccessUnit(*pOut, strError))
                return false;
            // Before the file's first known decoding time, packets without one are held; after it,
            // a missing time becomes the last one plus a frame.
            if (pOut->dts == AV_NOPTS_VALUE && !m_bFileDts) {
                m_pending.push_back(std::move(pOut));
                continue;
            }
            if (pOut->dts == AV_NOPTS_VALUE)
                pOut->dts = m_nLastDts + m_nFrameTicks;
            m_bFileDts = true;
            // The held pictures go out first, with times just before this one, so decoding times
            // stay in order.
            if (!EmitPending(pOut->dts, strError) || !Write(*pOut, 0, strError))
                return false;
        }
    }

    // A player starting at a key picture reads its parameter sets first and then its buffering period,
    // which only the encoder can give: it alone knows how full its buffer model was there.
    bool PrepareAccessUnit(AVPacket& packet, std::string& strError)
    {
        // A key picture that HasBufferingPeriod rejects fails the whole job; packet.pts is already
        // on the clip's time line here.
        if ((packet.flags & AV_PKT_FLAG_KEY) && !HasBufferingPeriod(packet.data, static_cast<size_t>(packet.size))) {
            strError = m_strFile + ": insertSEI: the key picture at " +
                       std::to_string(static_cast<double>(packet.pts) / 90000) +
                       " s has no buffering period; its encoder must write the buffer's timing (HRD)";
            return false;
        }
        const std::vector<uint8_t> unit = ParameterSetsFirst(packet.data, static_cast<size_t>(packet.size));
        const int nDelta = static_cast<int>(unit.size()) - packet.size;
        // The filter's buffer may be shared, so it is made writable first. If the rebuilt unit is
        // larger, for example 5000 bytes against 4980, the packet grows by 20; a smaller one only
        // shrinks the size.
        if (av_packet_make_writable(&packet) < 0 || (nDelta > 0 && av_grow_packet(&packet, nDelta) < 0))
            return false;
        if (nDelta < 0)
            av_shrink_packet(&packet, static_cast<int>(unit.size()));
        std::memcpy(packet.data, unit.data(), unit.size());
        return true;
    }

    // The pictures waiting for their decoding times get the ones before nNextDts.
    bool EmitPending(int64_t nNextDts, std::string& strError)
    {
        const int64_t nCount = static_cast<int64_t>(m_pending.size());
        for (int64_t i = 0; i < nCount; ++i) {
            // Example: three held pictures, next DTS 10800 and 3600 ticks per frame give 0, 3600
            // and 7200.
            m_pending[i]->dts = nNextDts - (nCount - i) * m_nFrameTicks;
            if (!Write(*m_pending[i], 0, strError))
                return false;
        }
        m_pending.clear();
        return true;
    }

    // A file whose decoding times never came: its pictures are decoded before the first one shown.
    int64_t PendingEndDts() const
    {
        int64_t nFirstShown = INT64_MAX;
        for (const PacketPtr& pPacket : m_pending)
            nFirstShown = std::min(nFirstShown, pPacket->pts);
        // With nothing held it returns 0, and EmitPending has nothing to do. Example: the smallest
        // PTS is 7200 at 3600 per frame, giving 10800, so the last held picture is decoded at
        // 7200, when it is first shown.
        return nFirstShown == INT64_MAX ? 0 : nFirstShown + m_nFrameTicks;
    }

    void ToClipTime(AVPacket& packet, AVRational input)
    {
        av_packet_rescale_ts(&packet, input, kClock90k);
        if (packet.pts != AV_NOPTS_VALUE) {
            packet.pts += m_nShift;
            // A negative duration counts as 0, and only packets with a PTS move the file's end.
            m_nFileEnd = std::max(m_nFileEnd, packet.pts + std::max<int64_t>(packet.duration, 0));
        }
        if (packet.dts != AV_NOPTS_VALUE)
            packet.dts += m_nShift;
    }

    bool Emit(AVPacket& packet, int nOutput, AVRational input, std::string& strError)
    {
        // Audio takes this path without a filter: its times are shifted and it is written as read.
        ToClipTime(packet, input);
        return Write(packet, nOutput, strError);
    }

    bool Write(AVPacket& packet, int nOutput, std::string& strError)
    {
        // Output 0 is the video; m_nLastDts keeps the video's last decoding time on the 90 kHz
        // clip time line, before the rescale.
        if (nOutput == 0) {
            m_nLastDts = packet.dts;
            m_bAnyVideo = true;
        }
        packet.stream_index = nOutput;
        av_packet_rescale_ts(&packet, kClock90k, m_output.TimeBase(nOutput));
        return m_output.Write(&packet, strError);
    }

    COutput& m_output;
    const int64_t m_nFrameTicks;
    const bool m_bInsertSei;
    std::string m_strFile;
    int64_t m_nClipTime = 0; // where the next file begins (90 kHz)
    int64_t m_nShift = 0;    // from the current file's times to the clip's
    int64_t m_nFileEnd = 0;  // the end of the current file's last packet on the clip's time line
    bool m_bFileDts = false; // a decoding time of the current file's video is known
    bool m_bAnyVideo = false;
    int64_t m_nLastDts = 0;
    // Video packets of the current file still waiting for a decoding time; EmitPending gives them
    // times and clears the list.
    std::vector<PacketPtr> m_pending;
};

} // namespace

bool MuxClip(const MuxJob& job, const std::string& strOutput, ClipStreams& clip, std::string& strError)
{
    if (job.files.empty()) {
        strError = "no files to join";
        return false;
    }
    // The first file stays open for the whole run: its parameters set up the output and, at the
    // end, the clip's description.
    CInput first;
    if (!first.Open(job.files[0], strError))
        return false;
    COutput output;
    if (!output.Open(strOutput, job, *first.Video().codecpar, *first.Audio().codecpar, strError))
        return false;
    CClipJoiner joiner(output, job);
    for (size_t nFile = 0; nFile < job.files.size(); ++nFile) {
        // Each later file is closed when its iteration ends.
        CInput next;
        if (nFile > 0 && !next.Open(job.files[nFile], strError))
            return false;
        CInput& input = nFile == 0 ? first : next;
        // For the first file this compares it with itself, which always passes.
        if (!SameFormat(first, input)) {
            strError = job.files[nFile] + ": its picture size or sound differs from " + job.files[0] + "'s";
            return false;
        }
        if (!joiner.AddFile(input, job.files[nFile], strError))
            return false;
    }
    // The packetiser's counts are read only after Close has written everything.
    if (!output.Close(strOutput, strError))
        return false;

    const CBdavPacketiser& packetiser = output.Packetiser();
    const AVCodecParameters& video = *first.Video().codecpar;
    const AVCodecParameters& audio = *first.Audio().codecpar;
    clip = ClipStreams{};
    clip.nPmtPid = packetiser.GetPmtPid();
    clip.nPcrPid = packetiser.GetPcrPid();
    clip.nVideoPid = kVideoPid;
    clip.nAudioPid = kAudioPid;
    clip.nWidth = video.width;
    clip.nHeight = video.height;
    clip.dFrameRate = job.dFrameRate;
    // An unknown (zero) sample aspect ratio counts as square pixels.
    const AVRational sar = video.sample_aspect_ratio.num > 0 ? video.sample_aspect_ratio : AVRational{1, 1};
    // Example: 720x576 with SAR 64/45 gives about 1.78, so wide; with SAR 16/15 it gives about
    // 1.33, so not wide.
    clip.bWide = static_cast<double>(video.width) * sar.num / (static_cast<double>(video.height) * sar.den) > 1.5;
    const AVCodecParameters& annexB = *first.pAnnexB->par_out;
    // The filter's output extradata is checked; when it cannot tell, the clip counts as
    // progressive.
    clip.bInterlaced = IsInterlacedCoded(annexB.extradata, static_cast<size_t>(annexB.extradata_size)).value_or(false);
    clip.nSampleRate = audio.sample_rate;
    clip.nChannels = audio.ch_layout.nb_channels;
    clip.nSourcePackets = packetiser.GetSourcePackets();
    clip.epMap = packetiser.GetEpMap();
    uint64_t nHighest = 0;
    // Fails when no video PTS was seen or no random-access picture gave an entry point.
    if (!packetiser.GetPtsRange(clip.nStartPts, nHighest) || clip.epMap.empty()) {
        strError = "the joined video has no picture a player could start at";
        return false;
    }
    // The end is one frame past the highest video PTS: 900000 at 25 fps gives 903600.
    clip.nEndPts = nHighest + static_cast<uint64_t>(std::llround(90000.0 / job.dFrameRate));
    return true;
}
