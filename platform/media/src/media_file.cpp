#include "media/media_file.h"

#include "matroska_length.h"
#include "mp4_length.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

bool Admits(IGraphBuilderCallback* pSite, MediaFilterInfo::Role role, const char* pName, MediaMajorType kind)
{
    if (!pSite)
        return true;
    return SUCCEEDED(pSite->SelectedFilter({role, pName ? pName : "", kind}));
}

// Samples stored at another width than their decoder reads (a 7-bit WAV taken as 8-bit) would come
// out as noise: such a stream has no decoder here.
bool DecodesAsStored(const AVCodecParameters* pPar)
{
    const int nWidth = av_get_exact_bits_per_sample(pPar->codec_id);
    return nWidth == 0 || pPar->bits_per_coded_sample == 0 || pPar->bits_per_coded_sample == nWidth;
}

// The best stream of a kind whose decoder exists and is admitted; -1 when none.
int PickStream(AVFormatContext* pFormat, AVMediaType avType, MediaMajorType kind, IGraphBuilderCallback* pSite)
{
    const AVCodec* pDecoder = nullptr;
    const int nStream = av_find_best_stream(pFormat, avType, -1, -1, &pDecoder, 0);
    if (nStream < 0 || !pDecoder || !DecodesAsStored(pFormat->streams[nStream]->codecpar))
        return -1;
    if (pFormat->streams[nStream]->disposition & AV_DISPOSITION_ATTACHED_PIC)
        return -1; // cover art of a music file is not a video
    return Admits(pSite, MediaFilterInfo::Role::Decoder, pDecoder->name, kind) ? nStream : -1;
}

// Where a recording whose container states its length ahead of its content really ends, in its own
// time: one cut short states the length it was meant to reach. nullopt when the stated length stands,
// or the container is not one of those.
std::optional<REFERENCE_TIME> MeasureUnfinished(const std::string& strPath, const AVInputFormat* pFormat,
                                                bool bHeaderHasLength)
{
    const std::string_view name = pFormat->name;
    if (name.starts_with("matroska"))
        return MeasureUnfinishedMatroska(strPath, pFormat, bHeaderHasLength);
    if (name.starts_with("mov,")) // MP4, MOV and their kin
        return MeasureUnfinishedMp4(strPath, pFormat, bHeaderHasLength);
    return std::nullopt;
}

} // namespace

CMediaFile::~CMediaFile()
{
    avformat_close_input(&m_pFormat);
}

HRESULT CMediaFile::Open(const std::string& strPath, IGraphBuilderCallback* pSite)
{
    avformat_close_input(&m_pFormat);
    m_nAudioStream = m_nVideoStream = -1;
    m_duration = 0;
    if (avformat_open_input(&m_pFormat, strPath.c_str(), nullptr, nullptr) < 0)
        return VFW_E_UNSUPPORTED_STREAM;
    if (!Admits(pSite, MediaFilterInfo::Role::Demuxer, m_pFormat->iformat->name, MediaMajorType::None) ||
        avformat_find_stream_info(m_pFormat, nullptr) < 0) {
        avformat_close_input(&m_pFormat);
        return VFW_E_UNSUPPORTED_STREAM;
    }
    m_nAudioStream = PickStream(m_pFormat, AVMEDIA_TYPE_AUDIO, MediaMajorType::Audio, pSite);
    m_nVideoStream = PickStream(m_pFormat, AVMEDIA_TYPE_VIDEO, MediaMajorType::Video, pSite);
    if (m_nAudioStream < 0 && m_nVideoStream < 0) {
        avformat_close_input(&m_pFormat);
        return VFW_E_UNSUPPORTED_STREAM;
    }
    if (m_pFormat->duration > 0) {
        m_duration = m_pFormat->duration * (kUnitsPerSecond / AV_TIME_BASE);
    } else {
        for (int nStream : {m_nAudioStream, m_nVideoStream}) {
            if (nStream < 0)
                continue;
            const AVStream* pStream = m_pFormat->streams[nStream];
            if (pStream->duration > 0)
                m_duration = std::max(m_duration, av_rescale_q(pStream->duration, pStream->time_base,
                                                               AVRational{1, int(kUnitsPerSecond)}));
        }
    }
    if (const std::optional<REFERENCE_TIME> end = MeasureUnfinished(strPath, m_pFormat->iformat, m_duration > 0)) {
        const int64_t nStart = m_pFormat->start_time == AV_NOPTS_VALUE ? 0 : m_pFormat->start_time;
        const REFERENCE_TIME played = *end - av_rescale_q(nStart, AV_TIME_BASE_Q, AVRational{1, int(kUnitsPerSecond)});
        // Never longer than its header says, when it says.
        if (*end > 0 && played > 0)
            m_duration = m_duration > 0 ? std::min(m_duration, played) : played;
    }
    return S_OK;
}

CMediaType CMediaFile::GetNativeAudioType() const
{
    CMediaType type;
    if (m_nAudioStream < 0)
        return type;
    const AVCodecParameters* pPar = m_pFormat->streams[m_nAudioStream]->codecpar;
    type.majortype = MediaMajorType::Audio;
    type.subtype = MediaSubType::Native;
    type.formattype = MediaFormatType::WaveFormatEx;
    type.wave.nChannels = static_cast<uint16_t>(pPar->ch_layout.nb_channels);
    type.wave.nSamplesPerSec = static_cast<uint32_t>(pPar->sample_rate);
    return type;
}

std::string CMediaFile::GetDecoderName(MediaMajorType kind) const
{
    const int nStream = kind == MediaMajorType::Audio ? m_nAudioStream : m_nVideoStream;
    if (nStream < 0)
        return {};
    const AVCodec* pDecoder = avcodec_find_decoder(m_pFormat->streams[nStream]->codecpar->codec_id);
    return pDecoder ? pDecoder->name : "";
}
