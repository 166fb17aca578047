/*
 * Edits the list of menu background music in the project and the menu duration option. It can also
 * preview the selected track. Added files must pass a size check and report a duration; tracks
 * ripped from an audio CD arrive as messages. Every change marks the project dirty, and list
 * changes are also saved as the default menu music in the app settings. Playing runs through a
 * CDSTLAudio player with stop and done events. A timer shows elapsed and total time on the Play
 * button, and StopPlay is reached on hide, on a page-shown message with zero wParam, on the
 * player's finish message and in the destructor.
 */
#include "menuview/menu_music_page.h"

#include "menu_widgets.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_file_list.h"
#include "menuview/menu_messages.h"

#include "ui/app_flags.h"
#include "ui/ctrl_id.h"
#include "ui/message_box.h"
#include "ui/message_event.h"

#include "audiotools/import_audio_cd_dlg.h"
#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

#include "cdaudio/cd_rip.h"
#include "core/log.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace {

constexpr const char* kLastAudioPath = "LastAudioPath";
constexpr const char* kFilter = "Music Files(*.mp3;*.wma;*.wav)|*.mp3;*.wma;*.wav|\t\tMP3 (*.mp3)|*.mp3|Windows "
                                "Media Audio(*.wma)|*.wma|Wave(*.wav)|*.wav||";
// Files must be strictly larger than these sizes in bytes: the first applies to .wav files, the
// second to every other extension.
constexpr uintmax_t kMinWavSize = 307200;
constexpr uintmax_t kMinOtherSize = 30720;
constexpr uint32_t kPlayEndWaitMs = 200;

std::string TwoDigits(uint32_t n)
{
    // Pads only values below 10, so 7 gives "07" and 125 gives "125".
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

uint32_t SteadyTicks()
{
    using namespace std::chrono;
    // The count is cut to 32 bits; unsigned subtraction in ShowPlayTime still gives the right
    // elapsed time across a wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string LowerExtension(const std::string& strPath)
{
    std::string ext = std::filesystem::path(strPath).extension().string();
    // Casting to unsigned char keeps tolower defined for bytes above 127; the comparison against
    // ".wav" is then case-insensitive.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

std::string PlayButtonText(uint32_t nElapsed, uint32_t nTotal)
{
    // Minutes and seconds of both times fill the placeholders: 75 elapsed and 200 total give "01",
    // "15", "03", "20". Minutes are not capped, so 6000 seconds give "100".
    return FillPlaceholders(LoadLangString(IDS_STOP_PLAYING), {TwoDigits(nElapsed / 60), TwoDigits(nElapsed % 60),
                                                               TwoDigits(nTotal / 60), TwoDigits(nTotal % 60)});
}

bool IsMusicFileSizeAcceptable(const std::string& strPath, uintmax_t nSize)
{
    return nSize > (LowerExtension(strPath) == ".wav" ? kMinWavSize : kMinOtherSize);
}

CMenuMusicPage::CMenuMusicPage(CDVDProject* pProject, QWidget* parent, TickSource ticks)
    : QWidget(parent), m_pProject(pProject), m_ticks(ticks ? std::move(ticks) : TickSource(SteadyTicks))
{
    ui::SetCtrlId(this, IDD);
    PaintWithMenuPageColour(this);
    BuildControls();
    LocalizeMenuDialog(this, IDD);
    m_playTimer.setInterval(kPlayTimerMs);
    connect(&m_playTimer, &QTimer::timeout, this, [this] { ShowPlayTime(); });
    Refresh();
}

CMenuMusicPage::~CMenuMusicPage()
{
    // Stopping here waits for and joins the player before the page's members are destroyed.
    StopPlay();
}

void CMenuMusicPage::BuildControls()
{
    m_pList = WithId(new QListWidget, IDC_LIST);
    auto* pAdd = WithId(new QPushButton, IDC_ADD);
    m_pDelete = WithId(new QPushButton, IDC_DELETE);
    auto* pImport = WithId(new QPushButton, IDC_IMPORT_AUDIO_CD);
    m_pPlay = WithId(new QPushButton, IDC_PLAY);
    auto* pGroup = WithId(new QGroupBox, IDC_DURATION_GROUP);
    m_pFixed = WithId(new QRadioButton, IDC_FIXED);
    m_pAsMusic = WithId(new QRadioButton, IDC_AS_MUSIC);
    m_pSeconds = WithId(new QLineEdit, IDC_SECONDS);
    // Only whole numbers from 0 to 99999 can be typed.
    m_pSeconds->setValidator(new QIntValidator(0, 99999, m_pSeconds));
    m_pSeconds->setMaximumWidth(60);

    auto* pDuration = new QGridLayout(pGroup);
    pDuration->addWidget(m_pFixed, 0, 0);
    pDuration->addWidget(m_pSeconds, 0, 1);
    pDuration->addWidget(m_pAsMusic, 1, 0, 1, 2);
    pDuration->setColumnStretch(2, 1);

    // The duration group stands beside the buttons, not under the list: the option area under the
    // menu preview is only about 160 pixels high at 1024 x 768.
    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(m_pList, 0, 0, 4, 1);
    pLayout->addWidget(pAdd, 0, 1);
    pLayout->addWidget(m_pDelete, 1, 1);
    pLayout->addWidget(m_pPlay, 2, 1);
    pLayout->addWidget(pImport, 3, 1, Qt::AlignTop);
    pLayout->addWidget(pGroup, 0, 2, 4, 1, Qt::AlignTop);
    pLayout->setRowStretch(3, 1);
    pLayout->setColumnStretch(0, 1);

    connect(pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(pImport, &QPushButton::clicked, this, [this] { OnImportAudioCD(); });
    // One button toggles between playing and stopping.
    connect(m_pPlay, &QPushButton::clicked, this, [this] {
        if (m_bPlaying)
            StopPlay();
        else
            StartPlay();
    });
    // A double-click restarts play on the clicked row, which is current by then.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] {
        StopPlay();
        StartPlay();
    });
    connect(m_pFixed, &QRadioButton::clicked, this, [this] { StoreDuration(); });
    connect(m_pAsMusic, &QRadioButton::clicked, this, [this] { StoreDuration(); });
    connect(m_pSeconds, &QLineEdit::textEdited, this, [this] { StoreDuration(); });
}

bool CMenuMusicPage::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* pMessage = static_cast<ui::MessageEvent*>(event);
    // Tab-page messages are handled first; every other message event is consumed as well,
    // including ones not listed below.
    if (HandleTabPageMessage(this, IDD, *pMessage, [this] { Refresh(); }))
        return true;
    CMessage& message = pMessage->Message();
    switch (message.nMessage) {
    case WM_CDRIP_FILE_DONE:
        OnTrackImported(message.payload);
        pMessage->SetResult(1);
        break;
    case WM_DSTLAUDIO_PLAY_FINISHED:
        StopPlay();
        pMessage->SetResult(1);
        break;
    case WM_PAGE_SHOWN:
        // A page-shown message with zero wParam stops play.
        if (message.wParam == 0)
            StopPlay();
        pMessage->SetResult(1);
        break;
    default: break;
    }
    return true;
}

void CMenuMusicPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    StopPlay();
}

void CMenuMusicPage::Select(int nIndex)
{
    {
        const QSignalBlocker blocker(m_pList);
        m_pList->setCurrentRow(nIndex);
    }
    m_pDelete->setEnabled(nIndex >= 0);
    // Delete and Play are enabled only while a row is selected.
    m_pPlay->setEnabled(nIndex >= 0);
}

void CMenuMusicPage::Refresh()
{
    FillPathList(m_pList, m_pProject->GetOrbelleBackgroundMusic());
    LoadDuration();
    Select(m_pList->count() > 0 ? 0 : -1);
}

bool CMenuMusicPage::CheckMusicFile(const std::string& strPath)
{
    std::error_code error;
    const uintmax_t nSize = std::filesystem::file_size(strPath, error);
    // A file whose size cannot be read is rejected without a message.
    if (error)
        return false;
    if (IsMusicFileSizeAcceptable(strPath, nSize))
        return true;
    ui::ShowMessageBox(this, {FillPlaceholders("The file %s is corrupt or the size is too small.", {strPath}),
                              "Invalid File", ui::BoxIcon::Warning});
    return false;
}

void CMenuMusicPage::Append(const std::string& strPath)
{
    m_pList->addItem(QString::fromStdString(strPath));
    // The row and the project entry are appended together, so the list and the project keep the
    // same order.
    m_pProject->GetOrbelleBackgroundMusic().push_back(strPath);
    m_pProject->Put_bDirty(1);
    m_pProject->Put_bMenuEncodeDirty(1);
}

void CMenuMusicPage::OnAdd()
{
    const std::optional<ChosenFiles> chosen = ChooseMenuFiles(this, ReadLastFolder(kLastAudioPath), kFilter);
    // Only a cancelled choice returns early; after that, the folder is stored even if no file
    // passes the checks.
    if (!chosen)
        return;
    StoreLastFolder(kLastAudioPath, chosen->strFolder);
    bool bAppended = false;
    for (const std::string& path : chosen->files) {
        if (!CheckMusicFile(path))
            continue;
        uint32_t dwDuration = 0;
        // A failed query and a zero duration are both rejected; for .wma files the user is also
        // warned about a service pack.
        if (CDSTLAudio::GetMediaFileDuration(path, dwDuration) != 0 || dwDuration == 0) {
            TheLog().WriteError("menu music %s has no duration", path.c_str());
            if (LowerExtension(path) == ".wma")
                WarnServicePack();
            continue;
        }
        Append(path);
        bAppended = true;
    }
    // Runs even when nothing was appended, so the selection is reapplied and the default music
    // saved each time.
    AfterAppending(bAppended);
}

void CMenuMusicPage::OnImportAudioCD()
{
    RunImportAudioCDDialog(this);
}

void CMenuMusicPage::OnTrackImported(const std::string& strPath)
{
    const bool bAppended = CheckMusicFile(strPath);
    if (bAppended)
        Append(strPath);
    AfterAppending(bAppended);
}

void CMenuMusicPage::AfterAppending(bool bAppended)
{
    // The last row is selected after an append; otherwise the current row is reapplied so the
    // buttons match it.
    Select(bAppended ? m_pList->count() - 1 : m_pList->currentRow());
    StoreDefaultMusic();
}

void CMenuMusicPage::OnDelete()
{
    const int nIndex = DeleteSelectedPath(m_pList, m_pProject->GetOrbelleBackgroundMusic());
    if (nIndex < 0)
        return;
    m_pProject->Put_bDirty(1);
    m_pProject->Put_bMenuEncodeDirty(1);
    Select(SelectionAfterDelete(nIndex, m_pList->count()));
    StoreDefaultMusic();
}

void CMenuMusicPage::StoreDefaultMusic()
{
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_listMenuBkMusic.clear();
    // The default list is rebuilt from the row texts, skipping empty ones.
    for (int i = 0; i < m_pList->count(); ++i) {
        const std::string path = m_pList->item(i)->text().toStdString();
        if (!path.empty())
            general.m_listMenuBkMusic.push_back(path);
    }
    if (!general.SaveMenuBkMusic())
        TheLog().WriteError("the default menu music could not be stored");
}

void CMenuMusicPage::StartPlay()
{
    const QListWidgetItem* pItem = m_pList->currentItem();
    if (pItem == nullptr || pItem->text().isEmpty())
        return;
    // The player gets a pointer to this member, so the file list stays alive for the whole play.
    m_playFiles = {pItem->text().toStdString()};
    m_nDuration = CDVDProject::GetMusicDuration(m_playFiles.front());
    // The start tick is taken before the player starts; the time shown counts from here.
    m_dwPlayStart = m_ticks();
    if (!m_pPlayer)
        m_pPlayer = std::make_unique<CDSTLAudio>();
    _DSTLAUDIO_PLAY_FILES_PARAM param;
    param.pFiles = &m_playFiles;
    param.hNotifyWnd = ui::WindowHandle(this);
    param.hStopEvent = &m_hStopEvent;
    param.hDoneEvent = &m_hDoneEvent;
    // Both events are reset before each play, so a stop or done from the last play does not end
    // this one.
    m_hStopEvent.Reset();
    m_hDoneEvent.Reset();
    if (m_pPlayer->StartPlay(param) != 1) {
        // Marking done on failure lets a later StopPlay's wait return at once.
        m_hDoneEvent.Set();
        TheLog().WriteError("menu music %s cannot be played", m_playFiles.front().c_str());
        return;
    }
    m_bPlaying = true;
    // The time is shown at once rather than after the first timer tick.
    ShowPlayTime();
    m_playTimer.start();
}

void CMenuMusicPage::ShowPlayTime()
{
    // Elapsed seconds come from truncated milliseconds: 65432 ms shows as 65 seconds, that is
    // 01:05.
    m_pPlay->setText(QString::fromStdString(PlayButtonText((m_ticks() - m_dwPlayStart) / 1000, m_nDuration)));
}

void CMenuMusicPage::StopPlay()
{
    m_playTimer.stop();
    // The stop event is signalled before waiting, so the player can end and then set the done
    // event.
    m_hStopEvent.Set();
    WaitPlayEnd();
    // The thread has finished its work; joining it leaves no thread to outlive the page.
    if (m_pPlayer)
        m_pPlayer->Stop();
    m_pPlay->setText(QString::fromStdString(LoadLangString(IDS_PLAY)));
    m_bPlaying = false;
}

void CMenuMusicPage::WaitPlayEnd()
{
    // Wait(0) only polls. Non-input events keep being processed, so the player's messages can
    // still be delivered, and then each pass waits up to 200 ms for the done event.
    while (!m_hDoneEvent.Wait(0)) {
        // Input waits until the player is gone: a click now could start another play mid-stop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_hDoneEvent.Wait(kPlayEndWaitMs);
    }
}

void CMenuMusicPage::LoadDuration()
{
    const _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    // Signals are blocked while the edit box is filled, and nothing in this method writes back to
    // the project.
    const QSignalBlocker blocker(m_pSeconds);
    m_pSeconds->setText(QString::number(menu.dwDVDMenuDuration));
    m_pFixed->setChecked(menu.bFixedDuration != 0);
    m_pAsMusic->setChecked(menu.bFixedDuration == 0);
    m_pSeconds->setEnabled(menu.bFixedDuration != 0);
}

void CMenuMusicPage::StoreDuration()
{
    _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    if (m_pFixed->isChecked()) {
        menu.bFixedDuration = 1;
        // Empty text converts to 0 seconds; the validator already keeps the value at or below
        // 99999.
        menu.dwDVDMenuDuration = m_pSeconds->text().toUInt();
    } else {
        menu.bFixedDuration = 0;
    }
    // The seconds box is editable only while the fixed duration is chosen.
    m_pSeconds->setEnabled(m_pFixed->isChecked());
    m_pProject->Put_bMenuEncodeDirty(1);
    m_pProject->Put_bDirty(1);
}
