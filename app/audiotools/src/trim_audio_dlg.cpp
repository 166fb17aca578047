/*
 * Lets the user mark a start and an end in an audio source, play the stretch between them and, on
 * OK, write the marks back to the source record. Trim-bar presses and the graph's end of playing
 * arrive as posted messages that event() hands to OnTrimButton and OnGraphEvent. Meanwhile a timer
 * polls the graph to move the position bar and the time readout. Marks and duration are kept in
 * milliseconds, graph positions in graph units (kUnitsPerMs per millisecond) and the bar in whole
 * percent. The file is rendered before the position is reset, and the graph is released before the
 * dialog closes.
 */
#include "audiotools/trim_audio_dlg.h"

#include "ui/bitmap_static.h"
#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/drag_value_static.h"
#include "ui/localize_dialog.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"
#include "ui/percent_bar_static.h"

#include "korrin/album_records.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kHintBitmap = 7;
constexpr int kBarWidth = 531;
constexpr int kPositionBarId = 0xFFFF;
constexpr int kTimerMs = 10;
constexpr QRgb kBackground = qRgb(0xEC, 0xE9, 0xD8); // 0xD8E9EC

template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// Media failures go to the developer's output, never to the user.
void TraceFailure(const char* pszFormat, HRESULT hr)
{
    // The format takes one unsigned conversion; snprintf cuts longer text to 127 characters.
    char szText[128];
    std::snprintf(szText, sizeof szText, pszFormat, static_cast<unsigned>(hr));
    qDebug("%s", szText);
}

} // namespace

CTrimAudioDlg::CTrimAudioDlg(_AUDIO_SOURCE* pSource, int nMode, QWidget* parent, CMinorSkin* pSkin)
    : QDialog(parent), m_pSource(pSource), m_nMode(nMode)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Edit Background Music of Photo Album");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kBackground));
    setPalette(colours);

    m_pHeader = WithId(new CBitmapStatic(this), 1453);
    m_pReadout = WithId(new CDragValueStatic(this), 1425);
    m_pReadout->m_bMouseEnabled = false;
    m_pReadout->m_crSegment = 0xC8C8C8;
    m_pReadout->m_crBack = 0x282828;
    m_pReadout->m_nMargin = 6;
    m_pReadout->setFixedSize(150, 36);
    m_pPath = WithId(new QLabel(this), 1413);
    m_pPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pBar = WithId(new CPercentBarStatic(this), kPositionBarId);
    m_pBar->setFixedHeight(20);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHeader);
    auto* readoutRow = new QHBoxLayout;
    readoutRow->addWidget(m_pPath, 1);
    readoutRow->addWidget(m_pReadout);
    layout->addLayout(readoutRow);
    layout->addWidget(m_pBar);
    ShowHintBitmap(*m_pHeader, m_hintBitmap, pSkin, kHintBitmap);
    if (pSkin) {
        const auto& trim = pSkin->m_miscBitmaps.m_trimBitmaps;
        m_pBar->SetBitmaps(&trim[0], &trim[1], &trim[2]);
        // The trim bar belongs to the skin and is only borrowed here. The destructor takes it back
        // out of the dialog, or Qt would delete it as a child.
        m_pTrimBar = &pSkin->m_audioTrimButton;
        m_pTrimBar->setParent(this);
        ui::SetCtrlId(m_pTrimBar, 1441);
        // Presses come back as kMsgTrimBar with the button in wParam.
        m_pTrimBar->SetNotifyMessage(ui::WindowHandle(this), kMsgTrimBar);
        m_pTrimBar->EnableToolTip(245);
        m_pTrimBar->setFixedSize(kBarWidth, m_pTrimBar->GetSize().height());
        // RenderAudioFile enables Play only if the file renders; Pause and Stop wait for
        // StartPlaying.
        m_pTrimBar->EnableAllButtons(false);
        layout->addWidget(m_pTrimBar, 0, Qt::AlignHCenter);
        m_pTrimBar->show();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ui::SetCtrlId(buttons->button(QDialogButtonBox::Ok), 1);
    ui::SetCtrlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    LocalizeDialog(this, IDD);

    // A record outside the file is brought inside it: marks lie within 0 and the duration.
    m_nDuration = m_pSource->dwDuration;
    m_nStart = std::min<int64_t>(m_pSource->dwStart, m_nDuration);
    m_nEnd = std::min<int64_t>(m_pSource->dwEnd, m_nDuration);
    // This stays at 00:00.00 if the file does not render, since SeekToBar then returns before
    // ShowTime.
    m_pReadout->SetText(FormatTime(0));
    m_pPath->setText(QString::fromStdString(m_pSource->strPath));
    UpdateRange();

    m_positionTimer.setInterval(kTimerMs);
    connect(&m_positionTimer, &QTimer::timeout, this, [this] { UpdatePosition(); });
    const HWND hWnd = ui::WindowHandle(this);
    // Only the window handle is captured; the end of playing is posted and handled later on the
    // dialog's event loop.
    m_graph.SetEndNotify([hWnd] { ::PostMessage(hWnd, kMsgGraphEvent, 0, 0); });
    // Must precede ResetPosition, which reads m_bGraph and asks the graph whether it can seek.
    RenderAudioFile();
    EnableBarButton(kPause, false);
    EnableBarButton(kStop, false);

    setWindowTitle(QString::fromStdString("Trim Audio - " + m_pSource->strPath));
    ResetPosition();
    // The press is posted, so playing starts from the event loop by the same path as a real Play
    // press.
    if (m_nMode == kPlayMode)
        ui::PostMessage(this, kMsgTrimBar, kPlay, 0);
}

CTrimAudioDlg::~CTrimAudioDlg()
{
    ReleaseGraph();
    if (m_pTrimBar) {
        m_pTrimBar->SetNotifyMessage(0, 0);
        m_pTrimBar->setParent(nullptr);
    }
}

// 83456 ms gives 83456 / 60000 = 1 min, 83 % 60 = 23 s and 456 / 10 = 45 hundredths: "01:23.45".
// Negative input shows as zero.
std::string CTrimAudioDlg::FormatTime(int64_t nMilliseconds)
{
    const int64_t ms = std::max<int64_t>(nMilliseconds, 0);
    char szText[32];
    std::snprintf(szText, sizeof szText, "%02d:%02d.%02d", int(ms / 60000), int(ms / 1000 % 60), int(ms % 1000 / 10));
    return szText;
}

void CTrimAudioDlg::RenderAudioFile()
{
    const HRESULT hr = m_graph.RenderFile(m_pSource->strPath, &m_site);
    // m_bGraph guards every later seek and position read.
    m_bGraph = SUCCEEDED(hr);
    if (!m_bGraph) {
        qDebug("*** Failed(%08x) in RenderFile(%s)!", static_cast<unsigned>(hr), m_pSource->strPath.c_str());
        EnableBarButton(kPlay, false);
        QApplication::beep();
        return;
    }
    EnableBarButton(kPlay, true);
}

// m_length uses the record's duration, not the graph's. Left at 0, every seek from the bar goes to
// position 0.
void CTrimAudioDlg::ResetPosition()
{
    // A start of 2000 of 5000 ms gives 2000 * 100 / 5000 = 40 percent; a zero duration gives 0
    // without dividing.
    SetPercent(m_nDuration > 0 ? int(m_nStart * 100 / m_nDuration) : 0);
    m_pBar->setEnabled(false);
    m_length = 0;
    if (m_bGraph && m_graph.CanSeek()) {
        m_length = m_nDuration * kUnitsPerMs;
        m_pBar->setEnabled(m_length > 0);
    }
    SeekToBar();
}

int CTrimAudioDlg::GetPercent() const
{
    return m_pBar->GetPercent();
}

void CTrimAudioDlg::SetPercent(int nPercent)
{
    m_pBar->SetPercent(std::clamp(nPercent, 0, 100));
}

void CTrimAudioDlg::SeekToBar()
{
    if (!m_bGraph)
        return;
    // Multiplies before dividing: 40 percent of a 5000 ms record seeks to 2000 ms in graph units.
    const REFERENCE_TIME position = GetPercent() * m_length / 100;
    if (const HRESULT hr = m_graph.SetPosition(position); FAILED(hr))
        TraceFailure("*** Failed(%08x) in SetPositions()!", hr);
    ShowTime(position);
}

void CTrimAudioDlg::ShowTime(int64_t position)
{
    // Zero means no position was given, so the graph's current one is shown.
    if (position == 0 && m_bGraph)
        position = m_graph.GetCurrentPosition();
    m_pReadout->SetText(FormatTime(position / kUnitsPerMs));
}

void CTrimAudioDlg::EnableBarButton(int nButton, bool bEnable)
{
    if (m_pTrimBar)
        bEnable ? m_pTrimBar->EnableButton(nButton, true) : m_pTrimBar->DisableButton(nButton, true);
}

void CTrimAudioDlg::UpdateRange()
{
    m_pBar->m_nRangeStart = m_nStart;
    m_pBar->m_nRangeEnd = m_nEnd;
    m_pBar->m_nTotal = m_nDuration;
    m_pBar->update();
}

void CTrimAudioDlg::StartPlaying()
{
    // Set before Run so playing stops itself at the end mark.
    m_graph.SetStopPosition(m_nEnd * kUnitsPerMs);
    if (const HRESULT hr = m_graph.Run(); FAILED(hr)) {
        TraceFailure("*** Failed(%08x) in Run()!", hr);
        return;
    }
    EnableBarButton(kPlay, false);
    EnableBarButton(kStop, true);
    EnableBarButton(kPause, true);
    m_positionTimer.start();
}

void CTrimAudioDlg::StopPlaying()
{
    // The timer stops first so no tick reads the graph while it stops.
    m_positionTimer.stop();
    if (m_graph.GetState() != CTrimAudioGraph::Stopped)
        if (const HRESULT hr = m_graph.Stop(); FAILED(hr))
            TraceFailure("*** Failed(%08x) in Stop()!", hr);
    EnableBarButton(kPlay, m_bGraph);
    EnableBarButton(kStop, false);
    EnableBarButton(kPause, false);
    // Stopping goes back to the start mark, not to the start of the file.
    SetPercent(m_nDuration > 0 ? int(m_nStart * 100 / m_nDuration) : 0);
    SeekToBar();
    // The graph is Stopped now, so this only refreshes bar and readout without entering
    // StopPlaying again.
    UpdatePosition();
}

void CTrimAudioDlg::UpdatePosition()
{
    if (!m_bGraph)
        return;
    const REFERENCE_TIME position = m_graph.GetCurrentPosition();
    // At or past the end mark a running graph is stopped, which puts the bar back on the start
    // mark.
    if (position < m_nEnd * kUnitsPerMs) {
        // m_length is 0 when the graph cannot seek; the bar then stays put instead of dividing by
        // zero.
        if (m_length != 0)
            SetPercent(int(position * 100 / m_length));
        ShowTime(position);
    } else if (m_graph.GetState() == CTrimAudioGraph::Running) {
        StopPlaying();
        m_pBar->update();
    }
}

void CTrimAudioDlg::OnGraphEvent()
{
    // The only event is the end of playing.
    if (m_bGraph && m_graph.CanSeek() && m_graph.GetState() == CTrimAudioGraph::Running)
        StopPlaying();
}

void CTrimAudioDlg::OnTrimButton(int nButton)
{
    if (m_pTrimBar)
        m_pTrimBar->update();
    switch (nButton) {
    case kSetStart:
        if (m_bGraph) {
            // Divides before multiplying: 5000 ms at 40 percent gives 5000 * 40 / 100 = 2000 ms.
            m_nStart = m_length / kUnitsPerMs * GetPercent() / 100;
            UpdateRange();
        }
        break;
    case kSetEnd:
        if (m_bGraph) {
            m_nEnd = m_length / kUnitsPerMs * GetPercent() / 100;
            // After the end mark is set, bar and graph go back to the start mark.
            SetPercent(m_nDuration > 0 ? int(m_nStart * 100 / m_nDuration) : 0);
            SeekToBar();
            UpdateRange();
        }
        break;
    case kPlay: StartPlaying(); break;
    case kPause:
        // From Paused, playing resumes where the graph halted; from Running, the graph halts and
        // keeps its position.
        if (m_graph.GetState() == CTrimAudioGraph::Paused) {
            StartPlaying();
        } else if (m_graph.GetState() == CTrimAudioGraph::Running) {
            m_positionTimer.stop();
            if (const HRESULT hr = m_graph.Pause(); FAILED(hr))
                TraceFailure("*** Failed(%08x) in Pause()!", hr);
            EnableBarButton(kPause, false);
            EnableBarButton(kPlay, true);
        }
        break;
    case kStop: StopPlaying(); break;
    case kHome:
    case kEnd: {
        const int64_t nMark = nButton == kHome ? m_nStart : m_nEnd;
        // A start of 2000 of 5000 ms is 40 percent: from elsewhere Home goes to 40, and from 40 it
        // goes to 0.
        const int nMarkPercent = m_nDuration > 0 ? int(nMark * 100 / m_nDuration) : 0;
        // Pressed at the mark already, the button goes on to the file's edge.
        SetPercent(GetPercent() != nMarkPercent ? nMarkPercent : (nButton == kHome ? 0 : 100));
        SeekToBar();
        m_pBar->update();
        break;
    }
    default: break;
    }
}

void CTrimAudioDlg::ReleaseGraph()
{
    m_positionTimer.stop();
    // The notice is cleared before stopping so no kMsgGraphEvent is posted to a closing dialog.
    m_graph.SetEndNotify({});
    m_graph.Stop();
}

void CTrimAudioDlg::accept()
{
    // A range marked backwards is stored the right way round: a record's end never precedes its start.
    const auto [nStart, nEnd] = std::minmax(m_nStart, m_nEnd);
    m_pSource->dwStart = static_cast<uint32_t>(nStart);
    m_pSource->dwEnd = static_cast<uint32_t>(nEnd);
    ReleaseGraph();
    QDialog::accept();
}

void CTrimAudioDlg::reject()
{
    ReleaseGraph();
    QDialog::reject();
}

bool CTrimAudioDlg::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QDialog::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case kMsgTrimBar: OnTrimButton(int(message.wParam)); return true;
    case kMsgGraphEvent: OnGraphEvent(); return true;
    // The position bar reports a new position, and the graph is moved to match it.
    case CPercentBarStatic::kPositionMessage: SeekToBar(); return true;
    default: return QDialog::event(event);
    }
}
