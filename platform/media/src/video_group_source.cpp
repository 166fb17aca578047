/*
 * Renders a timeline group as RGB24 frames at the group's output rate. For each frame index, Next
 * clears the frame to black and walks the tracks in order, drawing every unmuted clip that covers
 * the frame's time over whatever is already there, either directly or through the track's fade or
 * wipe transition. A frame reader for each clip is opened on first use and kept in a map keyed by
 * the clip's address. Seek empties that map so every clip reopens at the new position, and Next
 * drops the readers of clips that end before the following frame.
 */
#include "video_group_source.h"

#include "clip_frame_reader.h"
#include "media/read_progress.h"
#include "media/smpte_wipe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

class CVideoGroupSource : public ISampleSource {
public:
    CVideoGroupSource(CTimeline& timeline, CTimelineGroup& group, IGraphBuilderCallback* pSite)
        : m_timeline(timeline), m_group(group), m_pSite(pSite)
    {
        const BITMAPINFOHEADER& bmi = group.GetMediaType().bmiHeader;
        m_nWidth = bmi.biWidth;
        m_nHeight = std::abs(bmi.biHeight);
        // A group without an output rate falls back to 25 fps, so m_dFps is always positive and
        // the time-to-frame conversions never divide by zero.
        m_dFps = group.GetOutputFPS() > 0 ? group.GetOutputFPS() : 25.0;
        // For example, a 1.02 s group at 25 fps gives floor(25.5) = 25 frames; a final partial
        // frame is not counted.
        m_nFrames = VideoGroupFrameCount(group.GetDuration(), m_dFps);
        m_frame.resize(size_t(Rgb24Stride(m_nWidth)) * m_nHeight);
    }

    std::vector<CMediaType> GetMediaTypes() const override
    {
        return {MakeRgb24MediaType(m_nWidth, m_nHeight, std::llround(kUnitsPerSecond / m_dFps))};
    }
    HRESULT SetMediaType(const CMediaType& type) override
    {
        // The sign of biHeight is ignored, so either row order passes as long as the subtype and
        // size match the group.
        return type.subtype == MediaSubType::RGB24 && type.bmiHeader.biWidth == m_nWidth &&
                       std::abs(type.bmiHeader.biHeight) == m_nHeight
                   ? S_OK
                   : E_INVALIDARG;
    }
    REFERENCE_TIME GetDuration() const override { return m_group.GetDuration(); }

    HRESULT Seek(REFERENCE_TIME position) override
    {
        // At 25 fps, a seek to 0.05 s gives ceil(1.25) = 2. Negative positions clamp to frame 0,
        // and positions past the end clamp to m_nFrames, so the next call to Next returns S_FALSE.
        m_nNext = std::clamp<int64_t>(FirstFrameAtOrAfter(position), 0, m_nFrames);
        m_readers.clear(); // every clip opens afresh at its new position
        return S_OK;
    }

    HRESULT Next(CMediaSample& sample) override
    {
        if (m_nWidth <= 0 || m_nHeight <= 0)
            return E_UNEXPECTED;
        if (m_nNext >= m_nFrames)
            return S_FALSE;
        const REFERENCE_TIME t = TimeAt(m_nNext);
        std::memset(m_frame.data(), 0, m_frame.size());
        // Clip stop times are exclusive. A clip on a later track paints over the result of earlier
        // tracks.
        for (const std::unique_ptr<CTimelineTrack>& pTrack : m_group.Tracks())
            for (const CTimelineClip& clip : pTrack->Clips())
                if (t >= clip.tStart && t < clip.tStop)
                    DrawClip(*pTrack, clip, m_nNext);
        sample.pData = m_frame.data();
        sample.cbData = static_cast<uint32_t>(m_frame.size());
        sample.tStart = t;
        // The sample's stop time is the next frame's start time, so consecutive samples leave no
        // gaps.
        sample.tStop = TimeAt(++m_nNext);
        DropFinishedReaders(sample.tStop);
        return S_OK;
    }

private:
    // Each time is computed from n rather than by adding up frame lengths, so rounding error does
    // not accumulate over a long group.
    REFERENCE_TIME TimeAt(int64_t n) const { return std::llround(double(n) * kUnitsPerSecond / m_dFps); }

    CClipFrameReader* ReaderOf(const CTimelineClip& clip)
    {
        auto found = m_readers.find(&clip);
        if (found == m_readers.end()) {
            auto pReader = std::make_unique<CClipFrameReader>();
            // If the open fails, a null reader is stored for the clip. The file is then not
            // retried, and the error is reported once, until Seek or DropFinishedReaders removes
            // the entry.
            if (FAILED(pReader->Open(clip.strMediaName, m_pSite, m_nWidth, m_nHeight,
                                     clip.nStretchMode == RESIZEF_PRESERVEASPECTRATIO))) {
                m_timeline.ReportError(DEX_IDS_BAD_SOURCE, "The source file cannot be read", clip.strMediaName);
                pReader.reset();
            }
            found = m_readers.emplace(&clip, std::move(pReader)).first;
        }
        return found->second.get();
    }

    // The clip's picture over what the tracks below left in the frame, through the track's transition
    // when one covers t.
    void DrawClip(const CTimelineTrack& track, const CTimelineClip& clip, int64_t n)
    {
        const REFERENCE_TIME t = TimeAt(n);
        if (clip.bMuted)
            return;
        const CReadingFile reading(clip.strMediaName);
        CClipFrameReader* pReader = ReaderOf(clip);
        // The picture nearest the frame's time: one shown up to half a frame after it counts, so that
        // a picture a hair late (a clip whose streams start apart) is not put a whole frame late.
        const REFERENCE_TIME tHalfFrame = (TimeAt(n + 1) - t) / 2;
        // The read position is the clip's media start plus the time since the clip began on the
        // timeline, plus half a frame.
        const uint8_t* pPicture = pReader ? pReader->FrameAt(clip.mStart + (t - clip.tStart) + tHalfFrame) : nullptr;
        if (!pPicture) {
            if (pReader)
                m_timeline.ReportError(DEX_IDS_BAD_SOURCE, "The source file cannot be decoded", clip.strMediaName);
            // With a null entry, later frames return here without reading from the file and
            // without reporting again.
            m_readers[&clip].reset(); // black from here on
            return;
        }
        // Only the first transition that covers t is used.
        const auto transition =
            std::find_if(track.Transitions().begin(), track.Transitions().end(),
                         [&](const CTimelineTransition& tr) { return t >= tr.tStart && t < tr.tStop; });
        if (transition == track.Transitions().end()) {
            std::memcpy(m_frame.data(), pPicture, m_frame.size());
            return;
        }
        const double dProgress = Progress(*transition, n);
        if (transition->nMaskNum == kFadeWipeCode) {
            // m_frame is both the lower picture and the output, so the blend happens in place.
            ApplyFade(dProgress, m_frame.data(), pPicture, m_frame.data(), m_frame.size());
        } else if (const auto pMap = GetWipeMap(transition->nMaskNum, m_nWidth, m_nHeight)) {
            ApplyWipe(*pMap, dProgress, transition->nBorderSoftness, m_frame.data(), pPicture, m_frame.data(),
                      static_cast<int>(Rgb24Stride(m_nWidth)));
        } else {
            std::memcpy(m_frame.data(), pPicture, m_frame.size()); // a code without a shape cuts
        }
    }

    // 0 at the transition's first frame, 1 at its last.
    double Progress(const CTimelineTransition& transition, int64_t n) const
    {
        const int64_t nFirst = FirstFrameAtOrAfter(transition.tStart);
        // A transition from 1.0 s to 1.2 s at 25 fps gives nFirst = 25 and nLast = 29, so frame 27
        // has a progress of 0.5. A transition spanning one frame or none returns 1.0.
        const int64_t nLast = FirstFrameAtOrAfter(transition.tStop) - 1;
        if (nLast <= nFirst)
            return 1.0;
        return std::clamp(double(n - nFirst) / double(nLast - nFirst), 0.0, 1.0);
    }

    int64_t FirstFrameAtOrAfter(REFERENCE_TIME t) const
    {
        // Subtracting the small epsilon keeps a time that lands exactly on a frame from rounding
        // up to the next frame because of floating-point error.
        return int64_t(std::ceil(double(t) * m_dFps / kUnitsPerSecond - 1e-9));
    }

    // Clips that end before the next frame let their files go.
    void DropFinishedReaders(REFERENCE_TIME tNext)
    {
        // A clip counts as finished once its stop time is at or before the next frame's start.
        // Null entries are dropped the same way.
        for (auto it = m_readers.begin(); it != m_readers.end();)
            it = it->first->tStop <= tNext ? m_readers.erase(it) : std::next(it);
    }

    CTimeline& m_timeline;
    CTimelineGroup& m_group;
    IGraphBuilderCallback* m_pSite;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFps = 25.0;
    int64_t m_nFrames = 0;
    int64_t m_nNext = 0;
    std::map<const CTimelineClip*, std::unique_ptr<CClipFrameReader>> m_readers;
    std::vector<uint8_t> m_frame;
};

} // namespace

int64_t VideoGroupFrameCount(REFERENCE_TIME duration, double dFps)
{
    if (duration <= 0 || dFps <= 0)
        return 0;
    // Adding the epsilon keeps a duration that is an exact whole number of frames from losing its
    // last frame to floating-point error.
    return int64_t(std::floor(double(duration) * dFps / kUnitsPerSecond + 1e-9));
}

std::unique_ptr<ISampleSource> MakeVideoGroupSource(CTimeline& timeline, CTimelineGroup& group,
                                                    IGraphBuilderCallback* pSite)
{
    return std::make_unique<CVideoGroupSource>(timeline, group, pSite);
}
