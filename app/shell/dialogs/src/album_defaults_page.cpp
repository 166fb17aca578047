/*
 * Edits the album defaults kept in the application's transition settings: a background music list
 * with a preview player, plus durations, pan and zoom, fade, loop, background colour and tooltips.
 * The constructor copies the settings into the controls and the music paths into m_music. Each
 * edit changes m_music and rebuilds the list view from it, so a row's index is its path's index.
 * Nothing reaches the settings until OnOK writes them back and saves. A preview plays one track
 * through CDSTLAudio, with the button showing elapsed and total time. It stops on a second click,
 * on the player's finish message or on destruction.
 */
#include "shelldialogs/album_defaults_page.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/file_prompts.h"
#include "shelldialogs/random_transition_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/color_pick_button.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/shared_utils.h"

#include "core/log.h"
#include "core/nocase.h"
#include "fadrix/zoompan.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kMusicFilter[] = "Music Files(*.mp3 *.WMA *.wav);;MP3 (*.mp3);;Windows Media Audio(*.wma);;Wave(*.wav)";
// The button's play time is refreshed twice a second.
constexpr int kPlayTimerMs = 500;
// StopPlaying waits for the player in slices of this length, handling events between them.
constexpr uint32_t kStopWaitSliceMs = 200;
// A player that has not finished within this after its stop is left to its destructor.
constexpr int kStopWaitLimitMs = 10000;

// Pads to at least two digits: 7 gives "07", 59 gives "59", 125 stays "125".
std::string TwoDigits(uint32_t nValue)
{
    return nValue < 10 ? "0" + std::to_string(nValue) : std::to_string(nValue);
}

// The folder and file name parts of a stored path ("\" accepted as a separator).
std::pair<std::string, std::string> SplitPath(const std::string& strPath)
{
    // E.g. "C:\music\a.mp3" gives {"C:\music", "a.mp3"}; a path with no separator gives an empty
    // folder and the whole path as the name.
    const size_t nSlash = strPath.find_last_of("/\\");
    if (nSlash == std::string::npos)
        return {{}, strPath};
    return {strPath.substr(0, nSlash), strPath.substr(nSlash + 1)};
}

std::optional<uint64_t> FileSize(const std::string& strPath)
{
    std::error_code error;
    const uint64_t nSize = std::filesystem::file_size(strPath, error);
    // Any error, such as a missing file, gives nullopt rather than a size.
    return error ? std::nullopt : std::optional<uint64_t>(nSize);
}

std::string ReadLastAudioPath()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 1);
    std::string strFolder;
    // When the key cannot be opened the folder stays empty.
    if (pRegistry->OpenKey("General"))
        pRegistry->Read("LastAudioPath", strFolder, "");
    return strFolder;
}

void StoreLastAudioPath(const std::string& strFolder)
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 0);
    // A failed store is only logged; adding the chosen files goes on.
    if (!pRegistry->CreateKey("General") || !pRegistry->Write("LastAudioPath", strFolder))
        TheLog().WriteError("The last music folder could not be stored: %s",
                            pRegistry->GetLastError().message().c_str());
}

} // namespace

CAlbumDefaultsPage::CAlbumDefaultsPage(QWidget* pParent, CMinorSkin* pSkin) : QWidget(pParent), m_pSkin(pSkin)
{
    m_pList = MakeCtrl<QTreeWidget>(IDC_MUSIC_LIST, this);
    m_pList->setColumnCount(3);
    m_pList->setHeaderLabels({"Name", "Length", "Path"});
    // Length is right-aligned in the header as in each row; the Path column shows only the folder
    // part.
    m_pList->headerItem()->setTextAlignment(1, Qt::AlignRight);
    m_pList->setColumnWidth(0, 100);
    m_pList->setColumnWidth(1, 60);
    m_pList->setColumnWidth(2, 200);
    m_pList->setRootIsDecorated(false);
    // Several rows may be selected: Remove takes them all, while Move and Play use only the first
    // selected.
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* music = new QGridLayout;
    music->addWidget(m_pList, 0, 0, 6, 1);
    const std::pair<const char*, int> buttons[] = {
        {"&Add", IDC_ADD}, {"Re&move", IDC_REMOVE}, {"Move &Up", IDC_MOVE_UP}, {"Move &Down", IDC_MOVE_DOWN}};
    // The four buttons fill column 1, rows 0 to 3; Play goes to row 4 beside the list, which spans
    // six rows.
    for (int i = 0; i < 4; ++i)
        music->addWidget(MakeButton(buttons[i].first, buttons[i].second, this), i, 1);
    m_pPlay = MakeButton("&Play", IDC_PLAY, this);
    m_pPlay->setMinimumWidth(m_pPlay->fontMetrics().horizontalAdvance("Stop[00:00/00:00]") + 16);
    music->addWidget(m_pPlay, 4, 1);
    // The buttons are found again by id; the casts hold because MakeButton made them as push
    // buttons.
    connect(static_cast<QPushButton*>(ui::FindCtrl(this, IDC_ADD)), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(static_cast<QPushButton*>(ui::FindCtrl(this, IDC_REMOVE)), &QPushButton::clicked, this,
            [this] { OnRemove(); });
    connect(static_cast<QPushButton*>(ui::FindCtrl(this, IDC_MOVE_UP)), &QPushButton::clicked, this,
            [this] { OnMove(-1); });
    connect(static_cast<QPushButton*>(ui::FindCtrl(this, IDC_MOVE_DOWN)), &QPushButton::clicked, this,
            [this] { OnMove(1); });
    connect(m_pPlay, &QPushButton::clicked, this, [this] { OnPlay(); });

    m_pRandomMusic = MakeCtrl<QCheckBox>(IDC_RANDOM_MUSIC, "Randomly select music from above list", this);
    m_pFade = MakeCtrl<QCheckBox>(IDC_FADE, "Enable background music &fade in && out", this);
    m_pLoop = MakeCtrl<QCheckBox>(IDC_LOOP, "&Loop audio", this);
    m_pTransitionDuration = MakeCtrl<QSpinBox>(IDC_TRANSITION_DURATION, this);
    // QSpinBox clamps a stored value outside 0–30 (or 0–99 below) to its range when it is shown.
    m_pTransitionDuration->setRange(0, 30);
    m_pPhotoDuration = MakeCtrl<QSpinBox>(IDC_PHOTO_DURATION, this);
    m_pPhotoDuration->setRange(0, 99);
    m_pPanZoom = MakeCtrl<QCheckBox>(IDC_PAN_ZOOM, "Apply the &Pan && Zoom effect", this);
    m_pPanZoomWhole =
        MakeCtrl<QCheckBox>(IDC_PAN_ZOOM_WHOLE, "Pan&&Zoom during the whole photo display duration", this);
    m_pBackground = MakeCtrl<CColorPickButton>(IDC_BACKGROUND, this);
    m_pTooltips = MakeCtrl<QCheckBox>(IDC_TOOLTIPS, "Show Tooltips in Transition&&Music Window", this);
    QPushButton* reset = MakeButton("&Reset", IDC_RESET, this);
    QPushButton* subset = MakeButton("Subset of Transistion Effect", IDC_SUBSET, this);
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(subset, &QPushButton::clicked, this, [this] { CRandomTransitionDlg(1, this, m_pSkin).exec(); });

    auto* values = new QGridLayout;
    values->addWidget(m_pRandomMusic, 0, 0, 1, 3);
    values->addWidget(m_pFade, 1, 0, 1, 3);
    values->addWidget(m_pLoop, 2, 0, 1, 3);
    values->addWidget(new QLabel("Transition duration:", this), 3, 0);
    values->addWidget(m_pTransitionDuration, 3, 1);
    values->addWidget(new QLabel("Photo duration:", this), 4, 0);
    values->addWidget(m_pPhotoDuration, 4, 1);
    values->addWidget(m_pPanZoom, 5, 0, 1, 3);
    values->addWidget(m_pPanZoomWhole, 6, 0, 1, 3);
    values->addWidget(new QLabel("Background color:", this), 7, 0);
    values->addWidget(m_pBackground, 7, 1);
    values->addWidget(m_pTooltips, 8, 0, 1, 3);
    values->addWidget(reset, 9, 0);
    values->addWidget(subset, 9, 1, 1, 2);
    // Only the third column stretches, so labels and values keep their natural width.
    values->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(music, 1);
    layout->addLayout(values);

    const CTransitionSettings& settings = GetAppSettings().m_transition;
    ShowSettings(settings);
    // Random order and tooltips are set here only, so Reset leaves them as they are.
    m_pRandomMusic->setChecked(settings.m_bMusicRandOrder != 0);
    m_pTooltips->setChecked(settings.m_bShowTooltips != 0);
    // A copy: adding, removing and moving touch only m_music until OnOK.
    m_music = settings.m_listBackgroundMusic;
    FillMusicList();

    m_playTimer.setInterval(kPlayTimerMs);
    connect(&m_playTimer, &QTimer::timeout, this, [this] { ShowPlayTime(); });
    LocalizeDialog(this, IDD);
}

CAlbumDefaultsPage::~CAlbumDefaultsPage()
{
    // The player was given pointers to m_playList and both events, so a running preview is stopped
    // and waited for before they are destroyed.
    StopPlaying();
}

void CAlbumDefaultsPage::ShowSettings(const CTransitionSettings& settings)
{
    m_pTransitionDuration->setValue(settings.m_nDurationOne);
    m_pPhotoDuration->setValue(settings.m_nDurationTwo);
    // The colour is set on the button's field directly, so update() is needed for it to repaint.
    m_pBackground->m_crColor = settings.m_clrBackground;
    m_pBackground->update();
    m_pPanZoom->setChecked(settings.m_bAutoPanZoom != 0);
    m_pFade->setChecked(settings.m_bMusicFadeInOut != 0);
    // Loop is duration type 0; OnOK writes 1 for an unchecked box.
    m_pLoop->setChecked(settings.m_dwDurationType == 0);
    m_pPanZoomWhole->setChecked(settings.m_bContinueAfterPanZoom != 0);
}

void CAlbumDefaultsPage::FillMusicList()
{
    m_pList->clear();
    for (const std::string& strPath : m_music) {
        const auto [folder, name] = SplitPath(strPath);
        const std::string strLength =
            FileSize(strPath) ? std::to_string(CDVDProject::GetMusicDuration(strPath)) + "s" : "???";
        auto* item = new QTreeWidgetItem(
            m_pList, {QString::fromStdString(name), QString::fromStdString(strLength), QString::fromStdString(folder)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void CAlbumDefaultsPage::SelectRow(int nRow)
{
    // Clears first, so only the given row ends up selected; a row out of range, such as -1 for an
    // empty list, leaves nothing selected.
    m_pList->clearSelection();
    if (QTreeWidgetItem* item = m_pList->topLevelItem(nRow)) {
        m_pList->setCurrentItem(item);
        item->setSelected(true);
    }
}

void CAlbumDefaultsPage::OnAdd()
{
    const std::string strLastFolder = ReadLastAudioPath();
    // Opens several existing files, starting in the last music folder; a cancel returns no names.
    const std::vector<std::string> chosen = AskFileNames(this, {false, kMusicFilter, strLastFolder, {}});
    if (chosen.empty())
        return;
    const std::string strFolder = SplitPath(chosen.front()).first;
    // Only the first file's folder is remembered, and only when it differs from the stored one
    // ignoring case.
    if (!EqualNoCase(strFolder, strLastFolder))
        StoreLastAudioPath(strFolder);
    bool bAppended = false;
    for (const std::string& strPath : chosen) {
        const std::optional<uint64_t> size = FileSize(strPath);
        // A file whose size cannot be read is skipped without a message.
        if (!size)
            continue;
        const bool bWave = EqualNoCase(std::filesystem::path(strPath).extension().string(), ".wav");
        // At or below the minimum size (a separate one for .wav) the file is refused with a
        // warning.
        if (*size <= (bWave ? kMinWaveSize : kMinMusicSize)) {
            ui::ShowMessageBox(this, {FillPlaceholders("The file %s is corrupt or the size is too small.", {strPath}),
                                      "Invalid File", ui::BoxIcon::Warning});
            continue;
        }
        // A file with no measurable duration is skipped silently.
        if (CDVDProject::GetMusicDuration(strPath) == 0)
            continue;
        // The default music alone gives way to the user's first choice.
        if (!bAppended && m_music.size() == 1 && EqualNoCase(SplitPath(m_music.front()).second, "default.mp3"))
            m_music.clear();
        // A path already in the list is appended again.
        m_music.push_back(strPath);
        bAppended = true;
    }
    FillMusicList();
    // The last row is the last added file or, when none was added, the old last row.
    SelectRow(m_pList->topLevelItemCount() - 1);
}

void CAlbumDefaultsPage::OnRemove()
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_pList->selectedItems())
        rows.push_back(m_pList->indexOfTopLevelItem(item));
    if (rows.empty()) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_MUSIC_FIRST), GetProductName(), ui::BoxIcon::None});
        return;
    }
    std::sort(rows.begin(), rows.end());
    // Removing from the highest row down keeps the lower indices valid; the bound check skips a
    // row with no path behind it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        delete m_pList->takeTopLevelItem(*row);
        if (size_t(*row) < m_music.size())
            m_music.erase(m_music.begin() + *row);
    }
    // The row that follows the last removed one, or the new last row.
    const int nFollowing = rows.back() - int(rows.size()) + 1;
    // E.g. removing rows 1 and 3 of five gives 3 - 2 + 1 = 2, the old row 4; removing rows 3 and 4
    // gives 3, capped to the new last row 2; removing all five gives -1, so nothing is selected.
    SelectRow(std::min(nFollowing, m_pList->topLevelItemCount() - 1));
}

void CAlbumDefaultsPage::OnMove(int nStep)
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty()) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_MUSIC_FIRST), GetProductName(), ui::BoxIcon::None});
        return;
    }
    const int nRow = m_pList->indexOfTopLevelItem(selected.front());
    const int nTarget = nRow + nStep;
    // A step past either end does nothing, the selection included.
    if (nTarget < 0 || size_t(nTarget) >= m_music.size())
        return;
    std::swap(m_music[size_t(nRow)], m_music[size_t(nTarget)]);
    // The rebuild leaves only the moved row selected, so a selection of several rows collapses to
    // it.
    FillMusicList();
    SelectRow(nTarget);
}

void CAlbumDefaultsPage::OnReset()
{
    // Default-constructed settings fill the controls ShowSettings covers; nothing is saved before
    // OK.
    const CTransitionSettings defaults;
    ShowSettings(defaults);
}

void CAlbumDefaultsPage::OnPlay()
{
    // The button toggles: while playing, a click stops.
    if (m_bPlaying) {
        StopPlaying();
        return;
    }
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (!selected.isEmpty()) {
        StartPlaying(m_pList->indexOfTopLevelItem(selected.front()));
        return;
    }
    if (m_music.empty()) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_MUSIC_FIRST), GetProductName(), ui::BoxIcon::None});
        return;
    }
    // With nothing selected, the first track is selected and played.
    SelectRow(0);
    StartPlaying(0);
}

void CAlbumDefaultsPage::StartPlaying(int nRow)
{
    // Only the chosen track is queued, so the preview ends after it.
    m_playList = {m_music[size_t(nRow)]};
    m_nDuration = CDVDProject::GetMusicDuration(m_playList.front());
    m_playClock.start();
    m_bPlaying = true;
    ShowPlayTime();
    m_playTimer.start();
    // One player is made on the first preview and reused by later ones.
    if (!m_pPlayer) {
        m_pPlayer = std::make_unique<CDSTLAudio>();
        m_pPlayer->Init();
    }
    // Cleared before the start, so that a file that cannot play at all ends at once like a played one.
    m_stopEvent.Reset();
    m_doneEvent.Reset();
    _DSTLAUDIO_PLAY_FILES_PARAM param;
    param.pFiles = &m_playList;
    param.hNotifyWnd = ui::WindowHandle(this);
    param.hStopEvent = &m_stopEvent;
    param.hDoneEvent = &m_doneEvent;
    // A failed start is logged and goes through StopPlaying, which resets the button and waits on
    // the done event.
    if (!m_pPlayer->StartPlay(param)) {
        TheLog().WriteError("The music %s cannot be played.", m_playList.front().c_str());
        StopPlaying();
    }
}

void CAlbumDefaultsPage::ShowPlayTime()
{
    // Whole seconds since the start: 75400 ms gives 75, shown with a 185-second track as 01, 15,
    // 03, 05 in the string's placeholders; minutes are not capped.
    const uint32_t nElapsed = uint32_t(m_playClock.elapsed() / 1000);
    m_pPlay->setText(QString::fromStdString(FillPlaceholders(
        LoadLangString(IDS_STOP_PLAYING), {TwoDigits(nElapsed / 60), TwoDigits(nElapsed % 60),
                                           TwoDigits(m_nDuration / 60), TwoDigits(m_nDuration % 60)})));
}

void CAlbumDefaultsPage::StopPlaying()
{
    if (!m_bPlaying)
        return;
    // The flag is cleared first, so a finish message handled during the wait below returns at once
    // instead of waiting again.
    m_bPlaying = false;
    m_playTimer.stop();
    m_stopEvent.Set();
    QElapsedTimer waited;
    waited.start();
    // Waits until the done event is set or about 10 s have passed.
    while (!m_doneEvent.Wait(kStopWaitSliceMs) && waited.elapsed() < kStopWaitLimitMs)
        QCoreApplication::processEvents();
    m_pPlay->setText(QString::fromStdString(LoadLangString(IDS_PLAY)));
}

bool CAlbumDefaultsPage::event(QEvent* event)
{
    // Only message events are handled here; every other event goes to QWidget.
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    // The player's finish message ends the preview; any other message event is taken without
    // action.
    if (static_cast<ui::MessageEvent*>(event)->Message().nMessage == WM_DSTLAUDIO_PLAY_FINISHED)
        StopPlaying();
    return true;
}

void CAlbumDefaultsPage::OnOK()
{
    CTransitionSettings& settings = GetAppSettings().m_transition;
    settings.m_bMusicRandOrder = m_pRandomMusic->isChecked();
    settings.m_bMusicFadeInOut = m_pFade->isChecked();
    // Loop becomes duration type 0, no loop 1.
    settings.m_dwDurationType = m_pLoop->isChecked() ? 0 : 1;
    settings.m_nDurationOne = m_pTransitionDuration->value();
    settings.m_nDurationTwo = m_pPhotoDuration->value();
    settings.m_bAutoPanZoom = m_pPanZoom->isChecked();
    settings.m_bContinueAfterPanZoom = m_pPanZoomWhole->isChecked();
    settings.m_clrBackground = m_pBackground->m_crColor;
    settings.m_bShowTooltips = m_pTooltips->isChecked();
    // Pan and zoom bouncing follows the whole-duration choice at once.
    CZoomPan::EnableBounce(settings.m_bContinueAfterPanZoom);
    // The edited music list replaces the stored one before the whole transition settings are
    // saved.
    settings.m_listBackgroundMusic = m_music;
    settings.Save();
}
