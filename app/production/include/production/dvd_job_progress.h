// What the DVD job's dialog shows for each message the job, its encoders, the menu engine and the
// burning engines post: the stage line, the detailed and overall bars, the estimate, the disc size, an
// error report, and whether the job has ended. A pure model: the dialog applies each message to it and
// shows what changed; the caller passes the time, so that estimates are tested without waiting.
#pragma once

#include "core/messages.h"

#include <cstdint>
#include <optional>
#include <string>

class CJobControl;

// One bar's change: a new position, a new text, or both.
struct DvdJobBar {
    std::optional<int> nPosition;
    std::optional<std::string> strText;
};

// What one message changes; whatever is empty stays as the dialog shows it.
struct DvdJobViewChange {
    enum class EEnd { None, Succeeded, Failed };
    std::optional<std::string> strStage;
    DvdJobBar detailed;
    DvdJobBar overall;
    std::optional<std::string> strEstimate;
    std::optional<std::string> strDiscSize;
    std::optional<std::string> strErrorReport; // a report box to show over the dialog
    EEnd eEnd = EEnd::None;
};

class CDvdJobProgress {
public:
    // The encoders' frames are counted in the job's control record.
    explicit CDvdJobProgress(CJobControl& control) : m_control(control) {}

    // The job starts now.
    void Start(uint64_t nNowMs) { m_nStartMs = nNowMs; }
    uint64_t GetStartMs() const { return m_nStartMs; }
    DvdJobViewChange OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, uint64_t nNowMs);

private:
    DvdJobViewChange OnEncoderFrame(uint64_t nFrame, uint64_t nNowMs);
    DvdJobViewChange OnDiscSize(uint64_t nSectors, uint64_t nNowMs);
    DvdJobViewChange OnWriteProgress(WPARAM wParam, LPARAM lParam, uint64_t nNowMs);

    CJobControl& m_control;
    uint64_t m_nStartMs = 0;
    uint64_t m_nEncodeMs = 0;
    uint64_t m_nWritingStartMs = 0;
};
