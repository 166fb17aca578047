// An editing timeline: groups (one output stream each) hold tracks, tracks hold clips laid at times on
// the timeline, effects and transitions. The tracks of an audio group are mixed; a volume envelope
// effect scales its track's sound. In a video group a later track lies above the earlier ones and
// covers them where it has a clip; a transition on it blends from what lies below into its clip.
// Times are 100-ns units.
//
// The pieces are plain data that the render engine reads.
#pragma once

#include "media/media_types.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Where a timeline reports what went wrong while it is validated or rendered.
class IMediaErrorLog {
public:
    using ExtraInfo = std::variant<std::monostate, std::string, int32_t, double>;
    virtual ~IMediaErrorLog() = default;
    virtual HRESULT LogError(long nSeverity, const std::string& strDescription, long nErrorCode, HRESULT hr,
                             const ExtraInfo* pExtra) = 0;
};

// Error codes a timeline reports.
constexpr long DEX_IDS_MISSING_SOURCE = 1400; // a clip's file does not exist
constexpr long DEX_IDS_BAD_SOURCE = 1401;     // a clip's file cannot be read through the site

// How a clip's picture fills a video group's frame.
constexpr int RESIZEF_STRETCH = 0;
constexpr int RESIZEF_PRESERVEASPECTRATIO = 2; // whole picture, centred on black (letterboxed)

struct CTimelineClip {
    std::string strMediaName;
    REFERENCE_TIME tStart = 0; // on the timeline
    REFERENCE_TIME tStop = 0;
    REFERENCE_TIME mStart = 0; // inside the file
    REFERENCE_TIME mStop = 0;
    bool bMuted = false; // set by validation when the file is missing
    int nStretchMode = RESIZEF_STRETCH;
};

// A value over time, relative to the effect's start: each point is reached by a jump at its time or
// by a straight line from the point before.
struct CEnvelopePoint {
    REFERENCE_TIME t = 0;
    double value = 0.0;
    bool bInterpolate = false;
};

class CVolumeEnvelope {
public:
    void AddPoint(const CEnvelopePoint& point) { m_points.push_back(point); }
    const std::vector<CEnvelopePoint>& Points() const { return m_points; }
    // The value at time t (relative); 1.0 before the first point's time when it is not at 0.
    double ValueAt(REFERENCE_TIME t) const;

private:
    std::vector<CEnvelopePoint> m_points;
};

// The audio mixer effect with its "Vol" envelope, spanning part of its track.
struct CTimelineEffect {
    REFERENCE_TIME tStart = 0;
    REFERENCE_TIME tStop = 0;
    CVolumeEnvelope volume;
};

// A transition of a video track: over its span the picture goes from the tracks below to this track's
// clip, by a cross-fade (mask 0) or by the SMPTE wipe of that code with a soft border of some pixels.
struct CTimelineTransition {
    REFERENCE_TIME tStart = 0;
    REFERENCE_TIME tStop = 0;
    int nMaskNum = 0;
    int nBorderSoftness = 0;
};

class CTimelineTrack {
public:
    CTimelineClip& AddClip(const CTimelineClip& clip);
    CTimelineEffect& AddEffect(const CTimelineEffect& effect);
    void AddTransition(const CTimelineTransition& transition) { m_transitions.push_back(transition); }
    const std::vector<CTimelineTransition>& Transitions() const { return m_transitions; }
    std::vector<CTimelineClip>& Clips() { return m_clips; }
    const std::vector<CTimelineClip>& Clips() const { return m_clips; }
    const std::vector<CTimelineEffect>& Effects() const { return m_effects; }
    REFERENCE_TIME GetDuration() const;

private:
    std::vector<CTimelineClip> m_clips;
    std::vector<CTimelineEffect> m_effects;
    std::vector<CTimelineTransition> m_transitions;
};

class CTimelineGroup {
public:
    // An audio group: 16-bit PCM at this rate and channel count. Without one the group renders
    // 44100 Hz stereo. A video group: RGB24 of the type's size (bottom-up rows).
    void SetMediaType(const CMediaType& type) { m_type = type; }
    const CMediaType& GetMediaType() const { return m_type; }
    bool IsVideo() const { return m_type.majortype == MediaMajorType::Video; }
    // Frames per second of a video group.
    void SetOutputFPS(double dFps) { m_dFps = dFps; }
    double GetOutputFPS() const { return m_dFps; }
    // Appends a track (it is mixed with the others).
    CTimelineTrack& AddTrack();
    std::vector<std::unique_ptr<CTimelineTrack>>& Tracks() { return m_tracks; }
    const std::vector<std::unique_ptr<CTimelineTrack>>& Tracks() const { return m_tracks; }
    REFERENCE_TIME GetDuration() const;

private:
    CMediaType m_type = MakePcmMediaType(44100, 2);
    double m_dFps = 25.0;
    std::vector<std::unique_ptr<CTimelineTrack>> m_tracks;
};

class CTimeline {
public:
    CTimelineGroup& AddGroup();
    void RemoveAllGroups() { m_groups.clear(); }
    std::vector<std::unique_ptr<CTimelineGroup>>& Groups() { return m_groups; }
    // The longest group's duration: an audio group renders silence up to it.
    REFERENCE_TIME GetDuration() const;

    // The timeline takes the log.
    void SetErrorLog(std::unique_ptr<IMediaErrorLog> pLog) { m_pErrorLog = std::move(pLog); }
    // Reports through the error log (when there is one).
    void ReportError(long nErrorCode, const std::string& strDescription, const std::string& strPath);

    // Mutes every clip whose file does not exist, reporting each; S_FALSE when any was muted. Nothing
    // here asks anyone: the clip is simply left silent.
    HRESULT ValidateSourceNames();

private:
    std::vector<std::unique_ptr<CTimelineGroup>> m_groups;
    std::unique_ptr<IMediaErrorLog> m_pErrorLog;
};
