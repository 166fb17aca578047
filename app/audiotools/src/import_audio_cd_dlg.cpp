/*
 * Runs the CD import dialog. Rows come from the disc's table of contents, read in block addresses,
 * and a second read in CD times gives the disc identifier. Ripping or playing the checked rows is
 * handed to m_import, which works on its own thread and reports back with posted messages. event()
 * passes those to HandleWorkMessage, which fills the status column and returns the controls to
 * idle when the work ends. A poll timer reloads the table when an idle drive's disc changes.
 * StopWork must run before the dialog closes, since it pumps events until the work has ended.
 */
#include "audiotools/import_audio_cd_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/bitmap_static.h"
#include "ui/ctrl_id.h"
#include "ui/icon_button.h"
#include "ui/localize_dialog.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/page_messages.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"
#include "ui/program_resources.h"

#include "core/log.h"
#include "korrin/dvd_project.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Index of the skin picture passed to ShowHintBitmap.
constexpr int kHintBitmap = 5;
constexpr int kIconStop = 234;
constexpr int kIconEject = 235;
constexpr int kIconPlay = 236;
// How often the Status cell of the playing track is refreshed while a preview runs.
constexpr int kPlayTimerMs = 1000;
// CD audio has 75 frames a second, so 4500 frames make one minute.
constexpr uint32_t kFramesPerSecond = 75;
// 44100 samples × 2 bytes × 2 channels, to turn the bytes played into seconds.
constexpr uint64_t kBytesPerSecond = 176400;

// Gives a widget its control id, which LocalizeDialog uses, and hands it back so it can be created
// and tagged in one expression.
template <class Widget>
Widget* WithId(Widget* pWidget, int nId)
{
    ui::SetCtrlId(pWidget, nId);
    return pWidget;
}

// The 24-character buffer holds any 64-bit value, so larger numbers print in full rather than
// being cut to two digits.
std::string TwoDigits(uint64_t n, const char* pszFormat = "%02llu")
{
    char szText[24];
    std::snprintf(szText, sizeof szText, pszFormat, static_cast<unsigned long long>(n));
    return szText;
}

std::string Text(StringId nId)
{
    return LoadLangString(nId);
}

// Play, Stop and Eject share this 26×24 button with a 16×16 icon taken from the program's
// resources.
CIconButton* IconButton(int nId, int nIcon, QWidget* parent)
{
    auto* pButton = WithId(new CIconButton(parent), nId);
    pButton->SetIcon(QIcon(ui::LoadProgramIcon(nIcon)), 16, 16);
    pButton->setFixedSize(26, 24);
    return pButton;
}

} // namespace

CImportAudioCDDlg::CImportAudioCDDlg(QWidget* parent, CMinorSkin* pSkin) : QDialog(parent)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle(QString::fromStdString(Text(IDS_CDIMPORT_TITLE)));
    // Control ids are set on each widget so LocalizeDialog can replace the English captions used
    // here.
    m_pDevice = WithId(new QComboBox(this), 1243);
    m_pDevice->setMinimumWidth(260);
    m_pTracks = WithId(new QTreeWidget(this), 1021);
    m_pTracks->setRootIsDecorated(false);
    m_pTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTracks->setHeaderLabels({QString::fromStdString(Text(IDS_CDIMPORT_COLUMN_NUMBER)),
                                QString::fromStdString(Text(IDS_CDIMPORT_COLUMN_TITLE)),
                                QString::fromStdString(Text(IDS_CDIMPORT_COLUMN_LENGTH)),
                                QString::fromStdString(Text(IDS_CDIMPORT_COLUMN_STATUS))});
    for (const auto& [nColumn, nWidth] :
         {std::pair{kColumnNumber, 56}, {kColumnTitle, 160}, {kColumnLength, 75}, {kColumnStatus, 150}})
        m_pTracks->setColumnWidth(nColumn, nWidth);
    m_pTracks->setMinimumSize(440, 220);
    m_pStatus = WithId(new QLabel("Import Music From Audio CD ", this), 1281);
    m_pExtract = WithId(new QPushButton(QString::fromStdString(Text(IDS_CDIMPORT_EXTRACT_BUTTON)), this), 1282);
    m_pRefresh = WithId(new QPushButton("Refresh TOC", this), 1082);
    m_pPlay = IconButton(1127, kIconPlay, this);
    m_pStop = IconButton(1287, kIconStop, this);
    m_pEject = IconButton(1031, kIconEject, this);
    m_pVolume = WithId(new QPushButton("&Volume", this), 1288);
    m_pCancel = WithId(new QPushButton("Cancel", this), 1285);
    m_pClose = WithId(new QPushButton("&Close", this), 1286);
    m_pHint = WithId(new CBitmapStatic(this), 1453);
    ShowHintBitmap(*m_pHint, m_hintBitmap, pSkin, kHintBitmap);

    auto* pDeviceRow = new QHBoxLayout;
    pDeviceRow->addWidget(WithId(new QLabel("Device:", this), 1279));
    pDeviceRow->addWidget(m_pDevice, 1);
    pDeviceRow->addWidget(m_pEject);
    auto* pPlayRow = new QHBoxLayout;
    pPlayRow->addWidget(m_pPlay);
    pPlayRow->addWidget(m_pStop);
    pPlayRow->addWidget(m_pVolume);
    pPlayRow->addStretch(1);
    pPlayRow->addWidget(m_pRefresh);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pStatus, 1);
    pButtons->addWidget(m_pExtract);
    pButtons->addWidget(m_pCancel);
    pButtons->addWidget(m_pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pHint);
    pLayout->addLayout(pDeviceRow);
    pLayout->addWidget(m_pTracks, 1);
    pLayout->addLayout(pPlayRow);
    pLayout->addLayout(pButtons);

    connect(m_pDevice, &QComboBox::activated, this, &CImportAudioCDDlg::OnDeviceChosen);
    // Every check-box click changes the item, so the status line follows the checked set at once.
    // Code that edits items itself blocks this signal.
    connect(m_pTracks, &QTreeWidget::itemChanged, this, [this] { UpdateSelectionSummary(); });
    connect(m_pExtract, &QPushButton::clicked, this, &CImportAudioCDDlg::OnExtract);
    connect(m_pRefresh, &QPushButton::clicked, this, &CImportAudioCDDlg::ReadToc);
    connect(m_pPlay, &QAbstractButton::clicked, this, &CImportAudioCDDlg::OnPlay);
    connect(m_pStop, &QAbstractButton::clicked, this, &CImportAudioCDDlg::OnStop);
    connect(m_pEject, &QAbstractButton::clicked, this, &CImportAudioCDDlg::OnEject);
    connect(m_pVolume, &QPushButton::clicked, this, &CImportAudioCDDlg::OnVolume);
    connect(m_pCancel, &QPushButton::clicked, this, &CImportAudioCDDlg::OnCancel);
    connect(m_pClose, &QPushButton::clicked, this, &CImportAudioCDDlg::reject);
    m_playTimer.setInterval(kPlayTimerMs);
    connect(&m_playTimer, &QTimer::timeout, this, &CImportAudioCDDlg::OnPlayTimer);
    // Stands in for the system's media-change notice: an idle dialog looks at the disc now and then.
    m_pollTimer.setInterval(kMediaPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &CImportAudioCDDlg::OnPollMedia);
    LocalizeDialog(this, IDD);

    // An empty result means no mixer program was found. SetIdle then keeps Volume disabled.
    m_strVolumeControl = QStandardPaths::findExecutable("pavucontrol").toStdString();
    m_drives = GetCDAudioDrives();
    for (const std::string& strDrive : m_drives)
        m_pDevice->addItem(QString::fromStdString(strDrive));
    // Sets the controls to the idle state before any work can begin, and enables Volume only if a
    // mixer was found.
    SetIdle();
    if (!m_drives.empty()) {
        m_pDevice->setCurrentIndex(0);
        // On failure the drive stays closed. Later TOC reads then show no disc, and OnPollMedia
        // does nothing while IsOpen is false.
        if (!m_drive.Open(m_drives.front()))
            TheLog().WriteError("The CD drive %s cannot be opened", m_drives.front().c_str());
    }
    // Posted rather than called, so the table is read once the modal loop of exec() is running and
    // the dialog is on screen.
    ui::PostMessage(this, WM_CDRIP_READ_TOC, 0, 0);
    m_pollTimer.start();
}

CImportAudioCDDlg::~CImportAudioCDDlg()
{
    m_import.Cancel();
}

void CImportAudioCDDlg::SetNotifyWindow(HWND hWnd, UINT nMessage)
{
    m_hNotifyWnd = hWnd;
    m_nNotifyMsg = nMessage;
}

std::string CImportAudioCDDlg::FormatTrackLength(uint32_t dwFrames)
{
    // Minutes are not wrapped into hours. For example, 13537 frames give 13537 / 4500 = 3 and
    // 13537 / 75 % 60 = 0, so "03:00".
    return TwoDigits(dwFrames / (60 * kFramesPerSecond)) + ":" + TwoDigits(dwFrames / kFramesPerSecond % 60);
}

std::string CImportAudioCDDlg::FormatSelection(int nCount, uint32_t dwFrames)
{
    if (nCount == 0)
        return Text(IDS_CDIMPORT_NOTHING_SELECTED);
    // The leftover frames are padded with a space, not a zero. For 2 tracks of 13537 frames
    // together, the placeholders are "2", "03", "00", "37".
    return FillPlaceholders(Text(IDS_CDIMPORT_SELECTION),
                            {std::to_string(nCount), TwoDigits(dwFrames / (60 * kFramesPerSecond)),
                             TwoDigits(dwFrames / kFramesPerSecond % 60),
                             TwoDigits(dwFrames % kFramesPerSecond, "%2llu")});
}

void CImportAudioCDDlg::OnDeviceChosen(int nIndex)
{
    // activated can report an index outside the drive list, and such an index is ignored.
    if (nIndex < 0 || size_t(nIndex) >= m_drives.size())
        return;
    if (!m_drive.Open(m_drives[size_t(nIndex)]))
        TheLog().WriteError("The CD drive %s cannot be opened", m_drives[size_t(nIndex)].c_str());
    ReadToc();
}

// Loads the rows from the disc and leaves them all unchecked.
void CImportAudioCDDlg::ReadToc()
{
    {
        // Blocks signals while clearing, so itemChanged does not call UpdateSelectionSummary while
        // rows and m_tracks disagree.
        const QSignalBlocker quiet(m_pTracks);
        m_pTracks->clear();
    }
    m_tracks.clear();
    int nProfile = 0;
    // Only a profile that was read and is not one of the three CD profiles counts as no disc. If
    // the profile cannot be read, the TOC is still tried.
    if (m_drive.GetProfile(nProfile) && nProfile != kProfileCDROM && nProfile != kProfileCDR &&
        nProfile != kProfileCDRW) {
        m_pStatus->setText(QString::fromStdString(Text(IDS_CDIMPORT_NO_DISC)));
        return;
    }
    setWindowTitle(QString::fromStdString(Text(IDS_CDIMPORT_TITLE)));
    // Zeroed first, so a failed read leaves an empty table for OnPollMedia to compare against.
    m_toc.fill(0);
    m_tocMsf.fill(0);
    if (!m_drive.ReadToc(m_toc, false)) {
        // The list is empty here, so the summary shows the no-disc text.
        UpdateSelectionSummary();
        return;
    }
    if (!m_drive.ReadToc(m_tocMsf, true))
        return;
    // Row i matches m_tracks[i]. UpdateSelectionSummary, CheckedTracks and OnPlayTimer depend on
    // that order.
    m_tracks = ParseCDToc(m_toc);
    {
        const QSignalBlocker quiet(m_pTracks);
        for (size_t i = 0; i < m_tracks.size(); ++i) {
            const CDTocTrack& track = m_tracks[i];
            auto* pRow = new QTreeWidgetItem(m_pTracks);
            pRow->setFlags(pRow->flags() | Qt::ItemIsUserCheckable);
            pRow->setCheckState(kColumnNumber, Qt::Unchecked);
            pRow->setText(kColumnNumber, QString::fromStdString(TwoDigits(i + 1)));
            pRow->setText(kColumnTitle,
                          QString::fromStdString(FillPlaceholders(Text(IDS_CDIMPORT_TRACK_TITLE), {TwoDigits(i + 1)})));
            // The length is the number of frames between the track's start and end addresses.
            pRow->setText(kColumnLength, QString::fromStdString(FormatTrackLength(track.dwEnd - track.dwStart)));
        }
        if (m_pTracks->topLevelItemCount() > 0)
            m_pTracks->setCurrentItem(m_pTracks->topLevelItem(0));
    }
    UpdateSelectionSummary();
}

void CImportAudioCDDlg::UpdateSelectionSummary()
{
    if (m_pTracks->topLevelItemCount() == 0) {
        m_pStatus->setText(QString::fromStdString(Text(IDS_CDIMPORT_NO_DISC)));
        return;
    }
    int nCount = 0;
    uint32_t dwFrames = 0;
    // Both counts bound the loop, so a row without a matching track is never read.
    for (int i = 0; i < m_pTracks->topLevelItemCount() && size_t(i) < m_tracks.size(); ++i)
        if (m_pTracks->topLevelItem(i)->checkState(kColumnNumber) == Qt::Checked) {
            ++nCount;
            // Adds up the lengths of the checked tracks in frames. FormatSelection then splits the
            // total into minutes, seconds and frames.
            dwFrames += m_tracks[size_t(i)].dwEnd - m_tracks[size_t(i)].dwStart;
        }
    m_pStatus->setText(QString::fromStdString(FormatSelection(nCount, dwFrames)));
}

uint32_t CImportAudioCDDlg::ComputeDiscId() const
{
    return ComputeCDDiscId(m_tocMsf);
}

// Tells apart two cases for the user: no rows at all, and rows with none checked.
std::vector<CdTrackSpan> CImportAudioCDDlg::CheckedTracks()
{
    if (m_pTracks->topLevelItemCount() == 0) {
        ui::ShowMessageBox(this, {Text(IDS_CDIMPORT_NO_ITEM), "", ui::BoxIcon::Information});
        return {};
    }
    std::vector<CdTrackSpan> tracks;
    for (int i = 0; i < m_pTracks->topLevelItemCount() && size_t(i) < m_tracks.size(); ++i) {
        const QTreeWidgetItem* pRow = m_pTracks->topLevelItem(i);
        if (pRow->checkState(kColumnNumber) == Qt::Checked)
            tracks.push_back(
                {i, m_tracks[size_t(i)].dwStart, m_tracks[size_t(i)].dwEnd, pRow->text(kColumnTitle).toStdString()});
    }
    if (tracks.empty())
        ui::ShowMessageBox(this, {Text(IDS_CDIMPORT_SELECT_TRACK), "", ui::BoxIcon::None});
    return tracks;
}

void CImportAudioCDDlg::OnExtract()
{
    // While ripping, the Extract button carries the cancel caption and is the only way to cancel
    // ripping, so a second click stops the work.
    if (m_import.GetWorkState() == CCDAudioImport::kRipping) {
        OnCancel();
        return;
    }
    if (m_import.GetWorkState() != CCDAudioImport::kIdle)
        return;
    std::vector<CdTrackSpan> tracks = CheckedTracks();
    if (tracks.empty())
        return;
    const CDVDProject* pProject = GetGlobalDVDProject();
    if (!pProject) {
        TheLog().WriteError("No project gives the folder for ripped tracks");
        return;
    }
    ClearStatusColumn();
    m_nTracksToRip = int(tracks.size());
    m_nTracksRipped = 0;
    // This dialog's handle receives the progress messages. The notify window and message are
    // passed on, so each finished file reaches the opener.
    if (m_import.StartRip(std::move(tracks), ComputeDiscId(), pProject->Get_strTempFilePathBase(),
                          ui::WindowHandle(this), m_hNotifyWnd, m_nNotifyMsg))
        SetBusy(CCDAudioImport::kRipping);
}

void CImportAudioCDDlg::OnPlay()
{
    if (m_import.GetWorkState() != CCDAudioImport::kIdle)
        return;
    std::vector<CdTrackSpan> tracks = CheckedTracks();
    if (tracks.empty())
        return;
    ClearStatusColumn();
    // A preview reports only to this dialog. Files are never sent to the opener.
    if (m_import.StartPreview(std::move(tracks), ui::WindowHandle(this)))
        SetBusy(CCDAudioImport::kPlaying);
}

void CImportAudioCDDlg::OnStop()
{
    // Only playing can be stopped here, since ripping is cancelled through Extract.
    if (m_import.GetWorkState() == CCDAudioImport::kPlaying)
        OnCancel();
}

void CImportAudioCDDlg::OnCancel()
{
    StopWork();
    SetIdle();
}

void CImportAudioCDDlg::StopWork()
{
    m_import.Cancel();
    // The work thread ends with a message of its own; events keep flowing while it finishes.
    while (m_import.GetWorkState() != CCDAudioImport::kIdle || !m_import.IsTrackWorkDone()) {
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Waits for the work to end before closing, so no message arrives at a dialog that is closing.
void CImportAudioCDDlg::reject()
{
    StopWork();
    QDialog::reject();
}

void CImportAudioCDDlg::OnEject()
{
    // The list is reread even if the eject fails. After a successful eject, it is emptied and
    // shows the no-disc text.
    if (!m_drive.Eject())
        TheLog().WriteError("The disc could not be ejected");
    ReadToc();
}

void CImportAudioCDDlg::OnVolume()
{
    // Starts the program detached, so the mixer stays open after the dialog closes.
    if (!m_strVolumeControl.empty() && !QProcess::startDetached(QString::fromStdString(m_strVolumeControl), {}))
        TheLog().WriteError("%s could not be started", m_strVolumeControl.c_str());
}

void CImportAudioCDDlg::OnPollMedia()
{
    // Skipped during work, so ripping or playing never has its rows rebuilt under it.
    if (m_import.GetWorkState() != CCDAudioImport::kIdle || !m_drive.IsOpen())
        return;
    CDToc scratch{};
    // The result of the read is ignored. Any difference from the stored block-address table
    // reloads the list.
    m_drive.ReadToc(scratch, false);
    if (scratch != m_toc)
        ReadToc();
}

void CImportAudioCDDlg::OnPlayTimer()
{
    // m_nPlayingIndex is −1 until a WM_CDPLAY_PROGRESS names a track, and SetIdle sets it back to
    // −1.
    if (m_nPlayingIndex < 0 || size_t(m_nPlayingIndex) >= m_tracks.size())
        return;
    const uint64_t nBytes = m_import.GetPlayPosition();
    const uint32_t dwFrames = m_tracks[size_t(m_nPlayingIndex)].dwEnd - m_tracks[size_t(m_nPlayingIndex)].dwStart;
    // Shows the position played beside the track length. For example, 352800 bytes give 352800 /
    // 176400 = 2 seconds, so "00:02".
    SetStatusCell(
        m_nPlayingIndex,
        FillPlaceholders(Text(IDS_CDIMPORT_PLAYING),
                         {TwoDigits(nBytes / (60 * kBytesPerSecond)), TwoDigits(nBytes / kBytesPerSecond % 60),
                          TwoDigits(dwFrames / (60 * kFramesPerSecond)), TwoDigits(dwFrames / kFramesPerSecond % 60)}));
}

void CImportAudioCDDlg::SetBusy(CCDAudioImport::EWorkState state)
{
    // Kept for WM_CDRIP_CANCELLED, which can arrive after the work state has already gone back to
    // idle.
    m_eLastWork = state;
    for (QWidget* pControl :
         std::initializer_list<QWidget*>{m_pRefresh, m_pDevice, m_pClose, m_pVolume, m_pPlay, m_pEject, m_pHint})
        pControl->setEnabled(false);
    m_pStop->setEnabled(state == CCDAudioImport::kPlaying);
    // Only during ripping does Extract stay enabled, now captioned to cancel.
    m_pExtract->setEnabled(state == CCDAudioImport::kRipping);
    m_pExtract->setText(QString::fromStdString(Text(IDS_CDIMPORT_CANCEL_BUTTON)));
    if (state == CCDAudioImport::kPlaying)
        m_playTimer.start();
}

void CImportAudioCDDlg::SetIdle()
{
    // Stopping the timer and resetting the index means no stale "playing" text is written after
    // the work ends.
    m_playTimer.stop();
    m_nPlayingIndex = -1;
    for (QWidget* pControl :
         std::initializer_list<QWidget*>{m_pRefresh, m_pDevice, m_pClose, m_pPlay, m_pEject, m_pHint, m_pExtract})
        pControl->setEnabled(true);
    m_pVolume->setEnabled(!m_strVolumeControl.empty());
    m_pStop->setEnabled(false);
    m_pExtract->setText(QString::fromStdString(Text(IDS_CDIMPORT_EXTRACT_BUTTON)));
}

void CImportAudioCDDlg::ClearStatusColumn()
{
    for (int i = 0; i < m_pTracks->topLevelItemCount(); ++i)
        SetStatusCell(i, std::string());
}

// A row outside the list gives a null item, and nothing is written.
void CImportAudioCDDlg::SetStatusCell(int nRow, const std::string& strText)
{
    if (QTreeWidgetItem* pRow = m_pTracks->topLevelItem(nRow)) {
        // Blocks itemChanged, so writing status text does not recount the selection.
        const QSignalBlocker quiet(m_pTracks);
        pRow->setText(kColumnStatus, QString::fromStdString(strText));
    }
}

bool CImportAudioCDDlg::event(QEvent* event)
{
    // Only ui::MessageEvent carries the posted messages from the work thread and the constructor.
    // Every other event goes to QDialog.
    if (event->type() != ui::MessageEvent::EventType())
        return QDialog::event(event);
    HandleWorkMessage(static_cast<ui::MessageEvent*>(event)->Message());
    return true;
}

void CImportAudioCDDlg::HandleWorkMessage(const CMessage& message)
{
    // wParam holds the row index, which matches the CdTrackSpan index given to the work.
    const int nRow = int(message.wParam);
    switch (message.nMessage) {
    case WM_CDRIP_PROGRESS:
        // lParam is shown divided by ten. For example, 453 shows as "45".
        SetStatusCell(nRow, FillPlaceholders(Text(IDS_CDIMPORT_RIPPING_PERCENT), {TwoDigits(message.lParam / 10)}));
        m_pStatus->setText(
            QString::fromStdString(FillPlaceholders(Text(IDS_CDIMPORT_RIPPING_TRACK), {std::to_string(nRow + 1)})));
        break;
    case WM_CDRIP_ERROR: SetStatusCell(nRow, Text(IDS_CDIMPORT_RIP_ERROR)); break;
    case WM_CDRIP_TRACK_START: SetStatusCell(nRow, Text(IDS_CDIMPORT_START_RIPPING)); break;
    case WM_CDRIP_TRACK_DONE:
        SetStatusCell(nRow, Text(IDS_CDIMPORT_EXTRACTED));
        ++m_nTracksRipped;
        break;
    case WM_CDRIP_END:
        // The final text compares the tracks finished with the tracks asked for, so one error or
        // cancel gives the "not all" text.
        SetIdle();
        m_pStatus->setText(QString::fromStdString(
            Text(m_nTracksRipped == m_nTracksToRip ? IDS_CDIMPORT_ALL_RIPPED : IDS_CDIMPORT_NOT_ALL_RIPPED)));
        break;
    case WM_CDRIP_CANCELLED:
        // A cancelled preview just clears its cell. A cancelled rip leaves a visible cancelled
        // mark.
        SetStatusCell(nRow, m_eLastWork == CCDAudioImport::kPlaying ? std::string() : Text(IDS_CDIMPORT_CANCELLED));
        break;
    case WM_CDPLAY_PROGRESS: m_nPlayingIndex = nRow; break;
    case WM_CDPLAY_TRACK_START: SetStatusCell(nRow, Text(IDS_CDIMPORT_START_PLAYING)); break;
    case WM_CDPLAY_TRACK_DONE: SetStatusCell(nRow, std::string()); break;
    case WM_CDPLAY_END: SetIdle(); break;
    case WM_CDRIP_READ_TOC: ReadToc(); break;
    default: break;
    }
}

void SelectRecorderEngineForCDImport()
{
    // No other engine can read a disc here, so the recorder engine is always the one to choose.
    if (!GetAppSettings().m_recorder.SwitchToBrevantaEngine())
        return;
    if (QWidget* pMain = ui::GetMainWindow())
        ui::SendMessageToDescendants(pMain, WM_ENGINE_SETTINGS_CHANGED, 0, 0);
}

void RunImportAudioCDDialog(QWidget* pOpener, CMinorSkin* pSkin)
{
    SelectRecorderEngineForCDImport();
    // Created on the stack and run with exec(). Closing goes through reject, and StopWork returns
    // only once the work has ended.
    CImportAudioCDDlg dialog(pOpener, pSkin);
    dialog.SetNotifyWindow(ui::WindowHandle(pOpener), WM_CDRIP_FILE_DONE);
    dialog.exec();
}
