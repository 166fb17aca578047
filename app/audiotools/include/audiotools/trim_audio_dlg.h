// "Edit Background Music of Photo Album": plays one music record and lets the user choose the part of
// the file the slideshow uses, a start and an end mark with a resolution of 1 % of the file. The record
// belongs to the caller; its start and end are written on OK only.
#pragma once

#include "audiotools/trim_audio_graph.h"

#include "korrin/graph_builder_cb.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <cstdint>
#include <string>

class CBitmapStatic;
class CCoolButtonBar;
class CDragValueStatic;
class CMinorSkin;
class CPercentBarStatic;
class QLabel;
struct _AUDIO_SOURCE;

class CTrimAudioDlg : public QDialog {
public:
    static constexpr int IDD = 309;
    static constexpr unsigned kMsgTrimBar = 0x2021; // wParam: the trim bar's button
    static constexpr unsigned kMsgGraphEvent = 0x8001;
    enum Button { kSetStart, kSetEnd, kPlay, kPause, kStop, kHome, kEnd };
    enum Mode { kTrimMode = 0, kPlayMode = 1 };

    // The skin gives the trim bar, the header and the position bar's pictures.
    CTrimAudioDlg(_AUDIO_SOURCE* pSource, int nMode, QWidget* parent = nullptr, CMinorSkin* pSkin = nullptr);
    ~CTrimAudioDlg() override;

    void accept() override;
    void reject() override;

    // "mm:ss.hh" of a time in milliseconds; minutes are not wrapped into hours.
    static std::string FormatTime(int64_t nMilliseconds);

    void OnTrimButton(int nButton);
    // One step of the position timer.
    void UpdatePosition();
    int64_t GetStartMark() const { return m_nStart; }
    int64_t GetEndMark() const { return m_nEnd; }
    int GetPercent() const;
    CTrimAudioGraph::State GetGraphState() const { return m_graph.GetState(); }
    CTrimAudioGraph& Graph() { return m_graph; }
    CPercentBarStatic* PositionBar() const { return m_pBar; }
    CDragValueStatic* Readout() const { return m_pReadout; }

protected:
    bool event(QEvent* event) override;

private:
    void RenderAudioFile();
    void ResetPosition();
    void SeekToBar();
    void SetPercent(int nPercent);
    void ShowTime(int64_t position);
    void StartPlaying();
    void StopPlaying();
    void OnGraphEvent();
    void EnableBarButton(int nButton, bool bEnable);
    void UpdateRange();
    void ReleaseGraph();

    _AUDIO_SOURCE* m_pSource;
    const int m_nMode;
    CBitmapStatic* m_pHeader;
    CDragValueStatic* m_pReadout;
    QLabel* m_pPath;
    CCoolButtonBar* m_pTrimBar = nullptr; // the skin's, shown here while the dialog lives
    CPercentBarStatic* m_pBar;
    QImage m_hintBitmap;
    int64_t m_nStart = 0;        // ms
    int64_t m_nEnd = 0;          // ms
    int64_t m_nDuration = 0;     // ms
    REFERENCE_TIME m_length = 0; // 0 when the graph cannot seek
    QTimer m_positionTimer;
    CGraphBuilderCB m_site{0};
    CTrimAudioGraph m_graph;
    bool m_bGraph = false; // the file could be rendered
};
