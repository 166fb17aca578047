/*
 * Builds the album options page: a music list, a transition list with a preview, the album's
 * duration settings, and a timeline, with empty slots that SetSkins fills with skin bars. Each
 * control writes to the album as it changes. m_bRefreshing silences the handlers while
 * RefreshFromAlbum pushes the album's values into the controls. Messages arrive as
 * ui::MessageEvent through event(), which first offers them to OnPageMessage. The music rows
 * mirror the album's background music list in order; every change refills them and tells the
 * timeline to rebuild its music.
 */
#include "organizer/album_options_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizercore/album_music_rules.h"

#include "timeline/timeline_ctrl.h"
#include "timeline/timeline_messages.h"

#include "audiotools/import_audio_cd_dlg.h"
#include "core/log.h"
#include "core/messages.h"
#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"
#include "ui/app_flags.h"
#include "ui/balloon_tip.h"
#include "ui/bitmap_helpers.h"
#include "ui/color_pick_button.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/drag_list_ctrl.h"
#include "ui/image_list.h"
#include "ui/localize_dialog.h"
#include "ui/main_skin.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/thumb_drag_list_ctrl.h"
#include "ui/transition_preview.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <strings.h>

namespace {

// Width of each cell in the transition list's grid, in pixels.
constexpr int kTransitionCellWidth = 100;
// The room between two neighbouring transition items.
constexpr int kTransitionCellGap = 4;
const QMargins kGroupMargins(6, 2, 6, 4);

// Gives a widget its control id and returns it, so it can be created, tagged and placed in one
// expression.
template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// The place of a skin's bar, empty until the page gets its skins.
QWidget* BarSlot(QWidget* parent, int nId)
{
    auto* slot = WithId(new QWidget(parent), nId);
    (new QHBoxLayout(slot))->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// Either separator counts. Example: "dir/a.mp3" gives "a.mp3" here and "dir" from FolderOf; a path
// with no separator is all name and no folder.
std::string FileNameOf(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return nSep == std::string::npos ? strPath : strPath.substr(nSep + 1);
}

std::string FolderOf(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return nSep == std::string::npos ? std::string() : strPath.substr(0, nSep);
}

// Music commands need a chosen record of an album; the user hears which is missing.
bool HasMusicAndAlbum(QWidget* parent, int nSelected, const CDVDAlbumImage* pAlbum)
{
    if (nSelected < 0 || !pAlbum) {
        const StringId nText = nSelected < 0 ? IDS_SELECT_MUSIC_FIRST : IDS_SELECT_ALBUM_FIRST;
        ui::ShowMessageBox(parent, {LoadLangString(nText), "", ui::BoxIcon::None});
        return false;
    }
    return true;
}

// The music list tells its parent when a clip was dropped on the timeline; the page, not the group
// box around the list, acts on it.
class MessageForwardingGroupBox : public QGroupBox {
public:
    MessageForwardingGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    // Only WM_REBUILD_MUSIC is sent on to the page, synchronously and with its own parameters;
    // every other event goes to QGroupBox.
    bool event(QEvent* event) override
    {
        if (event->type() == ui::MessageEvent::EventType())
            if (const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
                message.nMessage == WM_REBUILD_MUSIC) {
                ui::SendMessage(parentWidget(), message.nMessage, message.wParam, message.lParam);
                return true;
            }
        return QGroupBox::event(event);
    }
};

// Example: a 60 s slideshow with a 5 s title and 5 s credits gives 70 s, and 70000 ms below.
int SlideshowSeconds(const CDVDAlbumImage& album)
{
    return album.Get_nSlideshowLen(-1) + album.Get_nTitleDuration() + album.Get_nCreditDuration();
}

uint32_t SlideshowMilliseconds(const CDVDAlbumImage& album)
{
    return uint32_t(SlideshowSeconds(album)) * 1000;
}

// The music list's icon of a record: 2 for music that starts while the slides show, else 0.
int InSlideshowIcon(const _AUDIO_SOURCE& music, uint32_t dwSlideshowMs)
{
    return music.GetOffsetInTrack() < dwSlideshowMs ? 2 : 0;
}

} // namespace

// Lays out the page top to bottom: the music bar slot, a band holding the music and transition
// groups beside the album settings, and the timeline frame. Handlers are connected only after
// every control exists, and the page ends by showing whatever album it has.
CAlbumOptionsOneDlg::CAlbumOptionsOneDlg(int, QWidget* parent) : QWidget(parent)
{
    ui::SetCtrlId(this, kIddAlbumOptions);
    // The page fits the organize view at 1024 x 768 (about 480 pixels high with its tab): its groups keep
    // small margins and spacings, so that nothing is squeezed under another.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 4);
    page->setSpacing(4);
    // Slot of the music bar, filled by SetSkins.
    page->addWidget(BarSlot(this, 1407));
    auto* band = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);

    // The forwarding box lets WM_REBUILD_MUSIC from the music list reach the page.
    auto* music = WithId(new MessageForwardingGroupBox("Background music:", this), 1089);
    auto* musicLayout = new QVBoxLayout(music);
    musicLayout->setContentsMargins(kGroupMargins);
    musicLayout->setSpacing(2);
    m_pMusicList = WithId(new CDragListCtrl(music), 1087);
    m_pMusicList->setRootIsDecorated(false);
    NameMusicColumns();
    for (const auto& [nColumn, nWidth] : {std::pair{0, 120}, {1, 100}, {2, 130}, {3, 200}})
        m_pMusicList->setColumnWidth(nColumn, nWidth);
    m_pMusicList->setMinimumHeight(85);
    musicLayout->addWidget(m_pMusicList);
    auto* checks = new QHBoxLayout;
    // "&&" shows a literal ampersand in a Qt label.
    m_pFade = WithId(new QCheckBox("Fade in&&out", music), 1349);
    m_pLoop = WithId(new QCheckBox("Loop audio", music), 1354);
    checks->addWidget(m_pFade);
    checks->addWidget(m_pLoop);
    checks->addStretch(1);
    checks->addWidget(WithId(new QLabel("Transitions:", music), 1450));
    m_pTransitionButtons = new QWidget(music);
    auto* transitionButtons = new QHBoxLayout(m_pTransitionButtons);
    transitionButtons->setContentsMargins(0, 0, 0, 0);
    // Buttons 0, 1 and 2 match the cases of OnTransitionButton; SetSkins hides them when a minor
    // skin supplies its own bar.
    for (const auto& [nButton, text] : {std::pair{0, "All"}, {1, "Subset"}, {2, "None"}}) {
        auto* button = new QPushButton(text, m_pTransitionButtons);
        connect(button, &QPushButton::clicked, this, [this, nButton = nButton] { OnTransitionButton(nButton); });
        transitionButtons->addWidget(button);
    }
    checks->addWidget(m_pTransitionButtons);
    checks->addWidget(BarSlot(music, 1452));
    musicLayout->addLayout(checks);
    leftColumn->addWidget(music);

    auto* effects = WithId(new QGroupBox("Transition effects:", this), 1090);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->setContentsMargins(kGroupMargins);
    m_pTransitionList = WithId(new CThumbDragListCtrl(effects), 1022);
    m_pTransitionList->setViewMode(QListView::IconMode);
    m_pTransitionList->setIconSize(QSize(40, 30));
    m_pTransitionList->setResizeMode(QListView::Adjust);
    // Every name gets a cell of its own, wrapped onto two lines and cut with an ellipsis after them, so
    // that long neighbouring names never run into each other. Each item fills its cell (see
    // FillTransitionList): an item as wide as its own name would cut every name to the first one's width.
    m_pTransitionList->setUniformItemSizes(true);
    m_pTransitionList->setWordWrap(true);
    m_pTransitionList->setTextElideMode(Qt::ElideRight);
    // The grid height is the 30-pixel icon, two lines of text and 16 pixels of room.
    m_pTransitionList->setGridSize(
        QSize(kTransitionCellWidth, 30 + 2 * m_pTransitionList->fontMetrics().lineSpacing() + 16));
    // The cells wrap at the list's width: a horizontal scroll bar would only take the room of a row.
    m_pTransitionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    effectsLayout->addWidget(m_pTransitionList);
    // The preview stands beside the list it previews: under the album settings a 1024 x 768 window
    // leaves no room for it.
    auto* preview = WithId(new QGroupBox("Transition preview:", this), 1427);
    // The preview reads m_clrBackground by pointer, so a colour stored in the member reaches it on
    // the next LoadSampleImages.
    m_pPreview = WithId(new CTransitionPreview(&m_clrBackground, 0, preview), 1102);
    m_pPreview->setFixedSize(CTransitionPreview::kWidth / 3, CTransitionPreview::kHeight / 3);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(kGroupMargins);
    previewLayout->addWidget(m_pPreview, 0, Qt::AlignCenter);
    auto* effectsRow = new QHBoxLayout;
    effectsRow->addWidget(effects, 1);
    effectsRow->addWidget(preview);
    leftColumn->addLayout(effectsRow, 1);
    band->addLayout(leftColumn, 1);

    auto* settings = WithId(new QGroupBox("Album settings", this), 1103);
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(kGroupMargins);
    grid->setVerticalSpacing(2);
    m_pTransSeconds = WithId(new QSpinBox(settings), 1095);
    // Transitions take 0 to 30 seconds and photos 0 to 199; OnDurationEdited keeps both from being
    // 0.
    m_pTransSeconds->setRange(0, 30);
    m_pPhotoSeconds = WithId(new QSpinBox(settings), 1099);
    m_pPhotoSeconds->setRange(0, 199);
    m_pSlideshowLength = WithId(new QLineEdit("0:00:00", settings), 1107);
    m_pAudioLength = WithId(new QLineEdit("0:00:00", settings), 1106);
    for (QLineEdit* edit : {m_pSlideshowLength, m_pAudioLength}) {
        edit->setReadOnly(true);
        edit->setFixedWidth(54);
    }
    m_pPanZoom = WithId(new QCheckBox("Pan&&Zoom", settings), 1261);
    grid->addWidget(WithId(new QLabel("Transition:", settings), 1094), 0, 0);
    grid->addWidget(m_pTransSeconds, 0, 1);
    grid->addWidget(WithId(new QLabel("second(s)", settings), 1098), 0, 2);
    grid->addWidget(WithId(new QLabel("Photo:", settings), 1096), 1, 0);
    grid->addWidget(m_pPhotoSeconds, 1, 1);
    grid->addWidget(WithId(new QLabel("second(s)", settings), 1101), 1, 2);
    grid->addWidget(WithId(new QLabel("Slideshow:", settings), 1109), 2, 0);
    grid->addWidget(m_pSlideshowLength, 2, 1);
    grid->addWidget(BarSlot(settings, 1335), 2, 2);
    grid->addWidget(WithId(new QLabel("Audio:", settings), 1108), 3, 0);
    grid->addWidget(m_pAudioLength, 3, 1);
    grid->addWidget(BarSlot(settings, 1334), 3, 2);
    grid->addWidget(m_pPanZoom, 4, 0, 1, 3);
    m_pBackground = WithId(new CColorPickButton(settings), 1154);
    m_pBackground->SetBkColor(GetSkinColor(1));
    m_pBackground->SetNotifyWindow(this);
    grid->addWidget(WithId(new QLabel("Background color:", settings), 1153), 5, 0, 1, 2);
    grid->addWidget(m_pBackground, 5, 2);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(settings);
    rightColumn->addStretch(1);
    band->addLayout(rightColumn);
    page->addLayout(band, 1);

    // The timeline needs its bands and its scroll bar (about 141 pixels): the frame around it keeps only
    // thin margins, so that the scroll bar is never cut.
    m_pTimelineHost = WithId(new QGroupBox(this), 1408);
    // 150 pixels holds the timeline's roughly 141 pixels plus the frame's 2-pixel margins.
    m_pTimelineHost->setFixedHeight(150);
    (new QVBoxLayout(m_pTimelineHost))->setContentsMargins(2, 2, 2, 2);
    page->addWidget(m_pTimelineHost);
    // No skin icons until SetSkins rebuilds the timeline.
    MakeTimeline(nullptr);

    // valueChanged also fires when code sets a value, which is why value changes made in code are
    // wrapped in QSignalBlocker.
    connect(m_pTransSeconds, &QSpinBox::valueChanged, this, [this] { OnDurationEdited(false); });
    connect(m_pPhotoSeconds, &QSpinBox::valueChanged, this, [this] { OnDurationEdited(true); });
    // clicked fires only on user clicks, not on setChecked, so ShowAlbumSettings does not
    // retrigger these handlers.
    connect(m_pPanZoom, &QCheckBox::clicked, this, [this](bool bOn) {
        if (m_pAlbum) {
            m_pAlbum->Set_bAutoPanZoom(bOn ? 1 : 0);
            ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
        }
    });
    connect(m_pFade, &QCheckBox::clicked, this, [this](bool bOn) {
        if (m_pAlbum)
            m_pAlbum->Set_bMusicFadeInOut(bOn ? 1 : 0);
    });
    connect(m_pLoop, &QCheckBox::clicked, this, [this](bool bOn) {
        if (!m_bRefreshing && m_pAlbum) {
            // Checked stores type 0 and unchecked type 1, and the timeline is told the loop state.
            m_pAlbum->Set_dwTransDurationType(bOn ? 0 : 1);
            ui::PostMessage(m_pTimeline, timeline::kMsgSetLoop, bOn ? 1 : 0, 0);
        }
    });
    connect(m_pTransitionList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { PreviewTransition(pItem); });
    connect(m_pMusicList, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedMusic(0); });
    connect(m_pMusicList, &QTreeWidget::itemSelectionChanged, this, [this] { OnMusicSelected(); });
    CreateBalloonTip();
    // Registers the page globally; the destructor clears the registration only if it still names
    // this page.
    GetUIContext().m_pAlbumOptionsPage = this;
    LocalizeDialog(this, kIddAlbumOptions);
    FillTransitionList();
    m_bRefreshing = false;
    RefreshFromAlbum();
}

void CAlbumOptionsOneDlg::CreateBalloonTip()
{
    // The pointer is kept in m_pBalloonTip, and the tip is created on this page.
    m_pBalloonTip = new CBalloonTip;
    m_pBalloonTip->Create(this); // owned by the page
    m_pBalloonTip->AddTool(m_pMusicList, QString::fromStdString(LoadLangString(IDS_MUSIC_LIST_TIP)), {});
    m_pBalloonTip->AddTool(m_pTransitionList, QString::fromStdString(LoadLangString(IDS_TRANSITION_LIST_TIP)), {});
    m_pBalloonTip->m_nDelay = 1000;
    // The filter re-reads the tooltip setting on every message, so changing the setting takes
    // effect without rebuilding the tip.
    m_pBalloonTip->FilterMessagesOf(this, [] { return GetAppSettings().m_transition.m_bShowTooltips != 0; });
}

CAlbumOptionsOneDlg::~CAlbumOptionsOneDlg()
{
    if (GetUIContext().m_pAlbumOptionsPage == this)
        GetUIContext().m_pAlbumOptionsPage = nullptr;
    // The skins' bars are detached so that they outlive the page.
    ReleaseSkinBars();
    delete m_pTimeline; // before the transition icons it shows
}

// Example: 3725 gives "1:02:05". The hours take more digits once they pass 9.
std::string CAlbumOptionsOneDlg::FormatHms(int nSeconds)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%01d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    return szText;
}

// Switching away from an album first stores it and clears its duration undo data. Only image
// albums are kept; anything else leaves the page with none. The new album's undo data is cleared
// too, so even reselecting the same album drops it.
void CAlbumOptionsOneDlg::SetAlbum(CDVDAlbumBase* pAlbum)
{
    if (m_pAlbum && m_pAlbum != pAlbum) {
        StoreToAlbum();
        m_pAlbum->ClearDurationData();
    }
    m_pAlbum = pAlbum && pAlbum->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(pAlbum) : nullptr;
    if (m_pAlbum)
        m_pAlbum->ClearDurationData();
    RefreshFromAlbum();
}

// m_bRefreshing stays set for the whole refill, so handlers reached from here store nothing.
void CAlbumOptionsOneDlg::RefreshFromAlbum()
{
    m_bRefreshing = true;
    FillMusicList(m_pAlbum);
    ShowAlbumSettings();
    m_pTimeline->ScrollToCurrentPhoto(m_pAlbum);
    m_bRefreshing = false;
}

void CAlbumOptionsOneDlg::ShowAlbumSettings()
{
    const QSignalBlocker quietTrans(m_pTransSeconds);
    const QSignalBlocker quietPhoto(m_pPhotoSeconds);
    // With no album the spin boxes show 2 and 3 seconds, and Loop audio is checked.
    m_pTransSeconds->setValue(m_pAlbum ? m_pAlbum->Get_nOneDuration(-1) : 2);
    m_pPhotoSeconds->setValue(m_pAlbum ? m_pAlbum->Get_nTwoDuration(-1) : 3);
    m_pPanZoom->setChecked(m_pAlbum && m_pAlbum->Get_bAutoPanZoom());
    m_pFade->setChecked(m_pAlbum && m_pAlbum->Get_bMusicFadeInOut());
    m_pLoop->setChecked(!m_pAlbum || m_pAlbum->Get_bLoopAudio());
    ShowBackgroundColour();
    ShowSlideshowDuration();
    m_pTimeline->SetAlbum(m_pAlbum);
    // The timeline gets the loop state as the check box now shows it.
    ui::PostMessage(m_pTimeline, timeline::kMsgSetLoop, m_pLoop->isChecked() ? 1 : 0, 0);
    UpdateUndoButton();
}

void CAlbumOptionsOneDlg::StoreToAlbum()
{
    // Every control stores its value as it changes; nothing is left pending.
}

// The preview's samples reload only when the colour changes; with no album the colour is 0.
void CAlbumOptionsOneDlg::ShowBackgroundColour()
{
    const COLORREF clrAlbum = m_pAlbum ? m_pAlbum->Get_clrBackground() : 0;
    if (clrAlbum != m_clrBackground) {
        m_clrBackground = clrAlbum;
        m_pPreview->LoadSampleImages();
        m_pPreview->update();
    }
    m_pBackground->m_crColor = m_clrBackground;
    m_pBackground->update();
}

// The preview always reloads. The album and the editor's photo page change only when the picked
// colour differs from the album's.
void CAlbumOptionsOneDlg::StoreBackgroundColour()
{
    m_clrBackground = m_pBackground->m_crColor;
    m_pPreview->LoadSampleImages();
    m_pPreview->update();
    if (!m_pAlbum || m_pAlbum->Get_clrBackground() == m_clrBackground)
        return;
    m_pAlbum->Set_clrBackground(m_clrBackground);
    if (CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor)
        editor->ShowSelectedAlbumInPhotoPage(1);
}

void CAlbumOptionsOneDlg::PreviewTransition(const QListWidgetItem* pItem)
{
    const std::vector<TransitionEntry>& entries = GetTransitionList();
    // UserRole holds the catalogue index that FillTransitionList stored; items without it, or with
    // an index outside the catalogue, change nothing.
    const int nIndex = pItem ? pItem->data(Qt::UserRole).toInt() : -1;
    if (nIndex >= 0 && nIndex < int(entries.size()))
        m_pPreview->SetTransition(entries[size_t(nIndex)].pfnCreate);
}

void CAlbumOptionsOneDlg::RebuildTimeline()
{
    // Sent, so the timeline has rebuilt before the length is shown.
    ui::SendMessage(m_pTimeline, timeline::kMsgRebuildVideo, 0, 0);
    // Photos added or taken away change the length, and the page may show it next without a refresh.
    ShowSlideshowDuration();
}

void CAlbumOptionsOneDlg::RedrawTimeline()
{
    m_pTimeline->update();
}

void CAlbumOptionsOneDlg::UpdateDurationDisplay()
{
    ShowSlideshowDuration();
}

// bPhoto tells which spin box changed. Only that value is stored, unless both were 0: then the
// photo is raised to 1 and stored as well. Example: the transition set to 0 while the photo is 0
// stores transition 0 and photo 1.
void CAlbumOptionsOneDlg::OnDurationEdited(bool bPhoto)
{
    if (m_bRefreshing || !m_pAlbum)
        return;
    // A slideshow needs time: both at 0 make the photo last a second, stored with the edited value.
    const bool bRaised = m_pTransSeconds->value() == 0 && m_pPhotoSeconds->value() == 0;
    if (bRaised) {
        const QSignalBlocker quiet(m_pPhotoSeconds);
        m_pPhotoSeconds->setValue(1);
    }
    if (bPhoto || bRaised)
        m_pAlbum->Set_nTwoDuration(-1, m_pPhotoSeconds->value());
    if (!bPhoto)
        m_pAlbum->Set_nOneDuration(-1, m_pTransSeconds->value());
    ShowSlideshowDuration();
    RedrawTimeline();
}

// Besides the text, the music icons are marked again against the new length, and the main window
// hears that the disc content changed.
void CAlbumOptionsOneDlg::ShowSlideshowDuration()
{
    m_pSlideshowLength->setText(QString::fromStdString(FormatHms(m_pAlbum ? SlideshowSeconds(*m_pAlbum) : 0)));
    MarkMusicInSlideshow();
    ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
}

// Returns the seconds shown, 0 with no album.
int CAlbumOptionsOneDlg::UpdateAudioDuration()
{
    const int nSeconds = m_pAlbum ? int(m_pAlbum->GetMusicTimeLen()) : 0;
    m_pAudioLength->setText(QString::fromStdString(FormatHms(nSeconds)));
    ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
    return nSeconds;
}

// Rebuilds every row from the album's list, in order, and keeps the selected row index, clamped to
// the new count. Example: row 4 selected and 3 rows left selects row 2. Returns 0 when there is no
// image album, after showing an audio length of 0.
int CAlbumOptionsOneDlg::FillMusicList(CDVDAlbumBase* pBase)
{
    const int nSelected = SelectedMusic();
    m_pMusicList->clear();
    if (!pBase || !pBase->IsImageAlbum()) {
        UpdateAudioDuration();
        return 0;
    }
    const auto& album = *static_cast<CDVDAlbumImage*>(pBase);
    const uint32_t dwTotal = SlideshowMilliseconds(album);
    for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic()) {
        auto* row = new QTreeWidgetItem;
        row->setText(kMusicName, QString::fromStdString(FileNameOf(pMusic->strPath)));
        row->setText(kMusicPath, QString::fromStdString(FolderOf(pMusic->strPath)));
        m_pMusicList->SetItemImage(row, InSlideshowIcon(*pMusic, dwTotal));
        std::error_code error;
        if (std::filesystem::exists(pMusic->strPath, error)) {
            char szLength[64];
            // Example: a record trimmed to 20 s of a 30 s file reads 20" of 30".
            std::snprintf(szLength, sizeof szLength, "%d\" of %d\"", int(pMusic->GetRealDuration() / 1000),
                          int(pMusic->dwDuration / 1000));
            row->setText(kMusicLength, szLength);
            const int nOffset = int(pMusic->GetOffsetInTrack());
            row->setText(kMusicTime,
                         QString::fromStdString(ui::FormatMilliseconds(nOffset) + " - " +
                                                ui::FormatMilliseconds(nOffset + int(pMusic->GetRealDuration()))));
        } else {
            row->setText(kMusicLength, "???");
            row->setText(kMusicTime, "???");
        }
        m_pMusicList->addTopLevelItem(row);
    }
    const int nSelect = std::min(nSelected, m_pMusicList->topLevelItemCount() - 1);
    if (nSelect >= 0) {
        m_pMusicList->setCurrentItem(m_pMusicList->topLevelItem(nSelect));
        m_pMusicList->scrollToItem(m_pMusicList->topLevelItem(nSelect));
    }
    UpdateAudioDuration();
    return 1;
}

// Rows and records are matched by index, so the rows must have been filled from this album; a row
// with no record is skipped.
void CAlbumOptionsOneDlg::MarkMusicInSlideshow()
{
    if (!m_pAlbum)
        return;
    const uint32_t dwTotal = SlideshowMilliseconds(*m_pAlbum);
    for (int i = 0; i < m_pMusicList->topLevelItemCount(); ++i)
        if (const _AUDIO_SOURCE* pMusic = MusicRecordAt(i))
            m_pMusicList->SetItemImage(m_pMusicList->topLevelItem(i), InSlideshowIcon(*pMusic, dwTotal));
}

// The current item counts only while it is selected; otherwise -1.
int CAlbumOptionsOneDlg::SelectedMusic() const
{
    QTreeWidgetItem* row = m_pMusicList->currentItem();
    return row && row->isSelected() ? m_pMusicList->indexOfTopLevelItem(row) : -1;
}

void CAlbumOptionsOneDlg::AddMusicFiles()
{
    if (!m_pAlbum) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_ALBUM_FIRST), "", ui::BoxIcon::None});
        return;
    }
    CAlbumEditorPrompts prompts;
    AddChosenMusicFiles(prompts.ChooseFiles(this,
                                            "Music Files(*.mp3;*.WMA;*.wav) (*.mp3 *.wma *.wav);;"
                                            "MP3 (*.mp3) (*.mp3);;Windows Media Audio(*.wma) (*.wma);;"
                                            "Wave(*.wav) (*.wav)",
                                            std::string(), true));
}

// Missing files are skipped silently, and unusable ones with a warning. A lone record named
// default.mp3 (any case) is removed before the first file is added. A failed .wma add triggers
// WarnServicePack. The last row is selected afterwards, whether or not anything was added.
void CAlbumOptionsOneDlg::AddChosenMusicFiles(const std::vector<std::string>& paths)
{
    if (!m_pAlbum)
        return;
    bool bAdded = false;
    for (const std::string& strPath : paths) {
        std::error_code error;
        if (!std::filesystem::exists(strPath, error))
            continue;
        if (!CAlbumEditorDlg::IsUsableMusicFile(strPath)) {
            ui::ShowMessageBox(this, {FillPlaceholders("The file %s is corrupt or the size is too small.", {strPath}),
                                      "Invalid File", ui::BoxIcon::Warning});
            continue;
        }
        const auto& music = m_pAlbum->Get_listBkMusic();
        // bAdded is still false only before the first successful add, so at most one record is
        // removed.
        if (!bAdded && music.size() == 1 && strcasecmp(FileNameOf(music.front()->strPath).c_str(), "default.mp3") == 0)
            m_pAlbum->RemoveBackgroundMusic(music.front());
        const bool bFileAdded = m_pAlbum->AddBackgroundMusic(strPath) != 0;
        if (!bFileAdded && strcasecmp(std::filesystem::path(strPath).extension().c_str(), ".wma") == 0)
            WarnServicePack();
        bAdded |= bFileAdded;
    }
    AfterMusicChanged(int(m_pAlbum->Get_listBkMusic().size()) - 1);
}

void CAlbumOptionsOneDlg::ImportFromAudioCD()
{
    RunImportAudioCDDialog(this);
}

// Each finished track from the CD dialog arrives here through WM_CDRIP_FILE_DONE.
void CAlbumOptionsOneDlg::OnAudioCDTrackImported(const std::string& strPath)
{
    if (!m_pAlbum) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_ALBUM_FIRST), "", ui::BoxIcon::None});
        return;
    }
    AddChosenMusicFiles({strPath});
}

// Refills the music list, selects nSelect clamped to the last row, and rebuilds the timeline's
// music.
void CAlbumOptionsOneDlg::AfterMusicChanged(int nSelect)
{
    if (CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor)
        editor->InvalidateAlbumList();
    FillMusicList(m_pAlbum);
    // Example: removing the last of 3 rows asks for row 2 while 2 rows remain, so row 1 is
    // selected.
    const int nRow = std::min(nSelect, m_pMusicList->topLevelItemCount() - 1);
    if (nRow >= 0) {
        m_pMusicList->setCurrentItem(m_pMusicList->topLevelItem(nRow));
        m_pMusicList->scrollToItem(m_pMusicList->topLevelItem(nRow));
    }
    // At once: the track's clips point at records, and one of them may be gone.
    ui::SendMessage(m_pTimeline, WM_REBUILD_MUSIC, 0, 0);
}

void CAlbumOptionsOneDlg::RemoveSelectedMusic()
{
    const int nSelected = SelectedMusic();
    if (!HasMusicAndAlbum(this, nSelected, m_pAlbum))
        return;
    if (RemoveMusic(*m_pAlbum, MusicRecordAt(nSelected)))
        AfterMusicChanged(nSelected);
}

void CAlbumOptionsOneDlg::MoveSelectedMusic(bool bUp)
{
    const int nSelected = SelectedMusic();
    if (!HasMusicAndAlbum(this, nSelected, m_pAlbum))
        return;
    // The first song has none before it to change places with, the last none after it.
    if (ExchangeMusic(*m_pAlbum, bUp ? nSelected - 1 : nSelected))
        AfterMusicChanged(bUp ? nSelected - 1 : nSelected + 1);
}

void CAlbumOptionsOneDlg::NameMusicColumns()
{
    m_pMusicList->setHeaderLabels({QString::fromStdString(LoadLangString(IDS_MUSIC_COLUMN_NAME)),
                                   QString::fromStdString(LoadLangString(IDS_MUSIC_COLUMN_LENGTH)),
                                   QString::fromStdString(LoadLangString(IDS_MUSIC_COLUMN_TIME)),
                                   QString::fromStdString(LoadLangString(IDS_MUSIC_COLUMN_PATH))});
}

// Chooses catalogue indexes in one of three ways. With the subset shown but empty, it takes entry
// 0 alone if an empty subset is valid, else every entry from 1. With a named subset, it takes each
// name's id from GetTransID. Otherwise it takes every entry from 1. Indexes outside the catalogue
// are skipped.
void CAlbumOptionsOneDlg::FillTransitionList()
{
    m_pTransitionList->clear();
    const std::vector<TransitionEntry>& entries = GetTransitionList();
    const CTransitionSettings& settings = GetAppSettings().m_transition;
    std::vector<int> indexes;
    if (settings.m_bShowTransSubsetInList && settings.m_listTransitionName.empty()) {
        if (settings.m_bEmptySubsetIsValid)
            indexes.push_back(0);
        else
            for (int i = 1; i < int(entries.size()); ++i)
                indexes.push_back(i);
    } else if (settings.m_bShowTransSubsetInList) {
        for (const std::string& strName : settings.m_listTransitionName)
            indexes.push_back(CDVDImage::GetTransID(strName, false));
    } else
        for (int i = 1; i < int(entries.size()); ++i)
            indexes.push_back(i);
    for (const int nIndex : indexes) {
        if (nIndex < 0 || nIndex >= int(entries.size()))
            continue;
        const TransitionEntry& entry = entries[size_t(nIndex)];
        auto* item = new QListWidgetItem(QString::fromStdString(StripTransitionLibTag(entry.strName)));
        if (entry.icon)
            item->setIcon(QIcon(QPixmap::fromImage(ui::ToQImage(*entry.icon))));
        item->setData(Qt::UserRole, nIndex);
        // Each item fills its cell less the gap, so no name runs into its neighbour.
        item->setSizeHint(m_pTransitionList->gridSize() - QSize(kTransitionCellGap, kTransitionCellGap));
        // Each item goes before the one inserted last: the list shows the entries in reverse.
        m_pTransitionList->insertItem(0, item);
    }
}

// Button 0 stops showing the subset and randomizes among all effects, button 1 randomizes from a
// chosen subset, and button 2 removes the effects. Only button 0 and an accepted subset refill the
// list.
void CAlbumOptionsOneDlg::OnTransitionButton(int nButton)
{
    CTransitionSettings& settings = GetAppSettings().m_transition;
    switch (nButton) {
    case 0:
        settings.m_bShowTransSubsetInList = 0;
        settings.SaveShowTransSubsetInList();
        if (m_pAlbum)
            m_pAlbum->RandomizeTransEffect();
        RedrawTimeline();
        FillTransitionList();
        break;
    case 1: RandomizeFromSubset(); break;
    case 2:
        if (m_pAlbum)
            m_pAlbum->NoTransEffect();
        RedrawTimeline();
        break;
    default: break;
    }
}

// Qt events other than page messages go straight to QWidget.
bool CAlbumOptionsOneDlg::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    if (OnPageMessage(message.nMessage, message.wParam, message.lParam))
        return true;
    switch (message.nMessage) {
    case WM_CDRIP_FILE_DONE: OnAudioCDTrackImported(message.payload); return true;
    case CColorPickButton::kColourChosenMessage: StoreBackgroundColour(); return true;
    // The pointer is dropped without storing or clearing the old album's duration data.
    case WM_PROJECT_LOADED: m_pAlbum = nullptr; return true;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, kIddAlbumOptions);
        NameMusicColumns();
        m_pTransitionList->viewport()->update();
        update();
        return true;
    // SetAlbum(nullptr) stores the album and clears its duration data. wParam 0 then selects the
    // same album again and refreshes the page; any other value leaves the page with no album.
    case WM_STORE_PENDING_EDITS: {
        CDVDAlbumImage* pAlbum = m_pAlbum;
        SetAlbum(nullptr);
        if (message.wParam == 0)
            SetAlbum(pAlbum);
        return true;
    }
    default: return QWidget::event(event);
    }
}
