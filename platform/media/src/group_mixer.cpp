/*
 * Mixes an audio group's clips into one PCM stream as long as the timeline. Next fills one block
 * of timeline frames: each unmuted clip overlapping it is read through its own ClipReader, scaled
 * frame by frame by its track's active volume envelopes, summed in floats and clamped to int16.
 * Readers are kept per clip in m_readers, opened on first use and repositioned only when a block
 * does not continue where the last read stopped; a null entry keeps a failed or finished clip
 * silent until Seek clears the map.
 */
#include "group_mixer.h"

#include "media/media_file.h"
#include "media/read_progress.h"

#include <algorithm>
#include <map>

namespace {

// Timeline frames per sample; the last one may be shorter.
constexpr int64_t kFramesPerSample = 1024;

// One clip being read: its file and decoder, and the timeline frame its next read lands on.
struct ClipReader {
    CMediaFile file;
    CAudioReader reader;
    // -1 until positioned, so the first use always seeks.
    int64_t nNextFrame = -1;
};

class CGroupMixSource : public ISampleSource {
public:
    CGroupMixSource(CTimeline& timeline, CTimelineGroup& group, IGraphBuilderCallback* pSite)
        : m_timeline(timeline), m_group(group), m_pSite(pSite)
    {
        const CMediaType& type = group.GetMediaType();
        const bool bPcm =
            type.formattype == MediaFormatType::WaveFormatEx && type.wave.nSamplesPerSec > 0 && type.wave.nChannels > 0;
        // A group type without wave format, a rate and a channel count falls back to 44100 Hz
        // stereo.
        m_nRate = bPcm ? type.wave.nSamplesPerSec : 44100;
        m_nChannels = bPcm ? type.wave.nChannels : 2;
        // As long as the timeline, so that pictures without sound still get their silence.
        m_nEnd = FrameAt(timeline.GetDuration());
    }

    std::vector<CMediaType> GetMediaTypes() const override { return {MakePcmMediaType(m_nRate, m_nChannels)}; }
    HRESULT SetMediaType(const CMediaType& type) override
    {
        // Only the exact format offered is accepted, since frame counts and reader setup depend on
        // it.
        return type.subtype == MediaSubType::PCM && type.wave.nSamplesPerSec == m_nRate &&
                       type.wave.nChannels == m_nChannels
                   ? S_OK
                   : E_INVALIDARG;
    }
    REFERENCE_TIME GetDuration() const override { return m_timeline.GetDuration(); }

    HRESULT Seek(REFERENCE_TIME position) override
    {
        // A seek past the end lands on m_nEnd, so Next returns S_FALSE at once; one before 0 lands
        // on 0.
        m_nNext = std::clamp<int64_t>(FrameAt(position), 0, m_nEnd);
        m_readers.clear(); // every clip opens afresh at its new position
        return S_OK;
    }

    HRESULT Next(CMediaSample& sample) override
    {
        if (m_nNext >= m_nEnd)
            return S_FALSE;
        const int64_t nFrames = std::min(kFramesPerSample, m_nEnd - m_nNext);
        // Floats let several clips add beyond the int16 range before the final clamp.
        m_mix.assign(size_t(nFrames) * m_nChannels, 0.0f);
        for (const std::unique_ptr<CTimelineTrack>& pTrack : m_group.Tracks())
            for (const CTimelineClip& clip : pTrack->Clips())
                MixClip(*pTrack, clip, m_nNext, nFrames);
        m_output.resize(m_mix.size());
        for (size_t i = 0; i < m_mix.size(); ++i)
            m_output[i] = static_cast<int16_t>(std::clamp(m_mix[i], -32768.0f, 32767.0f));
        sample.pData = reinterpret_cast<uint8_t*>(m_output.data());
        sample.cbData = static_cast<uint32_t>(m_output.size() * sizeof(int16_t));
        sample.tStart = TimeAt(m_nNext);
        m_nNext += nFrames;
        sample.tStop = TimeAt(m_nNext);
        return S_OK;
    }

private:
    // Both round down by integer division, so FrameAt then TimeAt can land slightly before the
    // original time.
    int64_t FrameAt(REFERENCE_TIME t) const { return t * m_nRate / kUnitsPerSecond; }
    REFERENCE_TIME TimeAt(int64_t nFrame) const { return nFrame * kUnitsPerSecond / m_nRate; }

    // The reader of a clip positioned at nFrame, opened on first use; null when the clip cannot play
    // (reported once, then silent).
    ClipReader* ReaderAt(const CTimelineClip& clip, int64_t nClipFirst, int64_t nFrame)
    {
        auto found = m_readers.find(&clip);
        if (found == m_readers.end()) {
            auto pReader = std::make_unique<ClipReader>();
            if (FAILED(pReader->file.Open(clip.strMediaName, m_pSite)) ||
                FAILED(pReader->reader.Open(pReader->file, m_nRate, m_nChannels))) {
                m_timeline.ReportError(DEX_IDS_BAD_SOURCE, "The source file cannot be read", clip.strMediaName);
                pReader.reset();
            }
            // A failed open is stored as null, so the error is reported once and later blocks skip
            // the clip.
            found = m_readers.emplace(&clip, std::move(pReader)).first;
        }
        ClipReader* pReader = found->second.get();
        // Consecutive blocks read straight on; a seek happens only when the wanted frame is not
        // where the last read ended.
        if (pReader && pReader->nNextFrame != nFrame) {
            // The file position is the clip's media start plus the time since the clip's first
            // timeline frame.
            if (FAILED(pReader->reader.Seek(clip.mStart + TimeAt(nFrame - nClipFirst)))) {
                m_timeline.ReportError(DEX_IDS_BAD_SOURCE, "The source file cannot be positioned", clip.strMediaName);
                found->second.reset();
                return nullptr;
            }
            pReader->nNextFrame = nFrame;
        }
        return pReader;
    }

    double Gain(const CTimelineTrack& track, REFERENCE_TIME t) const
    {
        // Envelopes multiply: two overlapping effects at 0.5 give 0.25; outside every effect the
        // gain is 1.
        double gain = 1.0;
        for (const CTimelineEffect& effect : track.Effects())
            if (t >= effect.tStart && t < effect.tStop)
                gain *= effect.volume.ValueAt(t - effect.tStart);
        return gain;
    }

    void MixClip(const CTimelineTrack& track, const CTimelineClip& clip, int64_t nFirst, int64_t nFrames)
    {
        const int64_t nClipFirst = FrameAt(clip.tStart);
        const int64_t nClipEnd = FrameAt(clip.tStop);
        // Only the overlap is read: block 1000 to 2024 with a clip ending at frame 1500 reads 1000
        // to 1500.
        const int64_t nFrom = std::max(nFirst, nClipFirst);
        const int64_t nTo = std::min(nFirst + nFrames, nClipEnd);
        if (clip.bMuted || nFrom >= nTo)
            return;
        const CReadingFile reading(clip.strMediaName);
        ClipReader* pReader = ReaderAt(clip, nClipFirst, nFrom);
        if (!pReader)
            return;
        m_clipFrames.resize(size_t(nTo - nFrom) * m_nChannels);
        size_t nRead = 0;
        if (FAILED(pReader->reader.Read(m_clipFrames.data(), size_t(nTo - nFrom), nRead))) {
            m_timeline.ReportError(DEX_IDS_BAD_SOURCE, "The source file cannot be decoded", clip.strMediaName);
            // The entry already exists, made by ReaderAt, so this only empties it.
            m_readers[&clip].reset(); // silent from here on
            return;
        }
        // Records where the read ended, so a block continuing from there skips the seek.
        pReader->nNextFrame = nFrom + int64_t(nRead);
        for (size_t i = 0; i < nRead; ++i) {
            const float gain = static_cast<float>(Gain(track, TimeAt(nFrom + int64_t(i))));
            // The clip's first frame sits at offset nFrom - nFirst within the block's mix.
            float* pMix = &m_mix[(size_t(nFrom - nFirst) + i) * m_nChannels];
            const int16_t* pClip = &m_clipFrames[i * m_nChannels];
            for (uint16_t c = 0; c < m_nChannels; ++c)
                pMix[c] += pClip[c] * gain;
        }
        // Done with this clip, or its sound ended before the clip does (a recording cut short): its file
        // goes, and what is left of the clip is silent.
        if (nTo == nClipEnd || nRead < size_t(nTo - nFrom))
            m_readers[&clip].reset();
    }

    CTimeline& m_timeline;
    CTimelineGroup& m_group;
    IGraphBuilderCallback* m_pSite;
    uint32_t m_nRate = 0;
    uint16_t m_nChannels = 0;
    int64_t m_nEnd = 0;
    int64_t m_nNext = 0;
    std::map<const CTimelineClip*, std::unique_ptr<ClipReader>> m_readers;
    std::vector<float> m_mix;
    std::vector<int16_t> m_clipFrames;
    std::vector<int16_t> m_output;
};

} // namespace

std::unique_ptr<ISampleSource> MakeGroupMixSource(CTimeline& timeline, CTimelineGroup& group,
                                                  IGraphBuilderCallback* pSite)
{
    return std::make_unique<CGroupMixSource>(timeline, group, pSite);
}
