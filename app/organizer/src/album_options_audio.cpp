// The options page's bars, its timeline and its music tools: trimming, playing and recording music,
// matching the slideshow to the music, and random transitions from a subset.
#include "organizer/album_options_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizercore/album_music_rules.h"

#include "timeline/music_track.h"
#include "audiotools/record_sound_dlg.h"
#include "timeline/timeline_ctrl.h"
#include "timeline/timeline_messages.h"
#include "audiotools/trim_audio_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"
#include "shelldialogs/question_box.h"
#include "shelldialogs/random_transition_dlg.h"
#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/image_list.h"
#include "ui/main_skin.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_image.h"

#include <QDialog>
#include <QLayout>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <list>

namespace {

// Notify messages the skin bars post to the page. Each carries the pressed button's index in
// wParam, and OnPageMessage routes them; kMsgPlaybackEnded only re-enables the music bar's play
// button.
constexpr unsigned kMsgMatchBar = 3099;
constexpr unsigned kMsgResetBar = 3100;
constexpr unsigned kMsgTransitionBar = 3101;
constexpr unsigned kMsgPlaybackEnded = 0xD02;
constexpr unsigned kMsgStoreAll = 3369;

// Button indices of the music bar in the order OnMusicBar reads them from wParam. The
// static_assert keeps kCd equal to the shared import index, so both name the same button.
enum MusicButton { kAdd, kRemove, kUp, kDown, kTrim, kPlay, kStartBack, kStartForward, kCd, kRecord, kMore };
static_assert(kCd == kMusicBarImportAudioCD);

// A plain message box with the localized text, no title and no icon.
void ShowText(QWidget* parent, StringId nText)
{
    ui::ShowMessageBox(parent, {LoadLangString(nText), "", ui::BoxIcon::None});
}

} // namespace

// Builds the 40 x 30 transition icon list only once per page and keeps it across skin changes.
// Each catalogue entry adds exactly one image, and an entry with no usable icon gets a blank
// image, so icon N always belongs to catalogue entry N. The timeline itself is rebuilt on every
// call with the skin's timeline icons, or none without a minor skin.
void CAlbumOptionsOneDlg::MakeTimeline(const CMinorSkin* pMinorSkin)
{
    if (!m_pTransitionIcons) {
        m_pTransitionIcons = std::make_unique<CImageList>();
        m_pTransitionIcons->Create({40, 30});
        for (const TransitionEntry& entry : GetTransitionList()) {
            const QImage icon = entry.icon ? ui::ToQImage(*entry.icon) : QImage();
            m_pTransitionIcons->Add(icon.isNull() ? QImage(40, 30, QImage::Format_RGB32) : icon);
        }
    }
    // Deleting a null pointer on the first call does nothing. Later calls drop the old timeline
    // before a new one takes its place in the host's layout.
    delete m_pTimeline;
    m_pTimeline = new CTimelineCtrl(pMinorSkin ? &pMinorSkin->m_miscBitmaps.m_timelineIcons : nullptr, m_pTimelineHost);
    ui::SetCtrlId(m_pTimeline, CTimelineCtrl::kCtrlId);
    m_pTimeline->SetNotifyWindow(this);
    m_pTimeline->Initialize(m_pTransitionIcons.get());
    m_pTimelineHost->layout()->addWidget(m_pTimeline);
    // Any duration change the timeline makes itself refreshes the slideshow length field.
    connect(m_pTimeline, &CTimelineCtrl::durationsChanged, this, [this] { UpdateDurationDisplay(); });
    // The album is set last, once the timeline has its icons and its notify window.
    m_pTimeline->SetAlbum(m_pAlbum);
}

// Detaches the previous skins' bars first, so none of them keeps posting to this page. Then each
// bar of the new skins is moved into its slot, sized, wired to post its message here, and recorded
// in m_skinBars for the next release.
void CAlbumOptionsOneDlg::SetSkins(CMainSkin* pMainSkin, CMinorSkin* pMinorSkin)
{
    ReleaseSkinBars();
    m_pMainSkin = pMainSkin;
    m_pMinorSkin = pMinorSkin;
    struct Place {
        CCoolButtonBar* pBar;
        int nSlot;
        QSize size; // empty: the bar's own
        unsigned nNotify;
        int nToolTip;
    };
    std::vector<Place> places;
    if (pMainSkin)
        places.push_back({pMainSkin->GetTransitionButtonBar(), 1407, {895, 33}, kMsgMusicBar, 234});
    if (pMinorSkin) {
        places.push_back({&pMinorSkin->m_transMusicAudioMatchButton, 1334, {43, 20}, kMsgMatchBar, 212});
        places.push_back({&pMinorSkin->m_transMusicSlideDurationResetButton, 1335, {20, 20}, kMsgResetBar, 214});
        places.push_back({&pMinorSkin->m_transMusicTransOperButton, 1452, {137, 16}, kMsgTransitionBar, 214});
    }
    for (const Place& place : places) {
        QWidget* slot = ui::FindCtrl(this, place.nSlot);
        place.pBar->setParent(slot);
        place.pBar->setFixedSize(place.size);
        // The music bar spans the page as the photo page's bar does, its buttons from the left: it may
        // end before its 895 pixels (its eleven buttons take less, and a page held that wide would be cut
        // at the window's edge at 1024 x 768) and carries its backdrop on where the page is wider.
        if (place.nSlot == 1407) {
            place.pBar->setMinimumWidth(0);
            place.pBar->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        place.pBar->SetNotifyMessage(ui::WindowHandle(this), place.nNotify);
        place.pBar->EnableToolTip(place.nToolTip);
        slot->layout()->addWidget(place.pBar);
        place.pBar->show();
        m_skinBars.push_back(place.pBar);
    }
    // places.front() is the main skin's bar only because that bar is pushed before the minor
    // skin's ones.
    m_pMusicBar = pMainSkin ? places.front().pBar : nullptr;
    m_pMatchBar = pMinorSkin ? &pMinorSkin->m_transMusicAudioMatchButton : nullptr;
    m_pMusicList->SetSmallImageList(pMinorSkin ? &pMinorSkin->m_miscBitmaps.m_dragListIcons : nullptr);
    // The page's own three transition buttons show only when no minor skin supplies the bar in
    // slot 1452.
    m_pTransitionButtons->setVisible(!pMinorSkin);
    MakeTimeline(pMinorSkin);
    // The new match bar must reflect whether the album has undo data.
    UpdateUndoButton();
}

// The bars belong to the skins. Setting the parent to null keeps Qt from deleting them with the
// page or the slot, and a zero notify target stops their posts.
void CAlbumOptionsOneDlg::ReleaseSkinBars()
{
    for (CCoolButtonBar* pBar : m_skinBars) {
        pBar->SetNotifyMessage(0, 0);
        pBar->setParent(nullptr);
    }
    m_skinBars.clear();
    m_pMusicBar = m_pMatchBar = nullptr;
}

// When m_runDialog is set, it runs each modal dialog in place of exec, and callers read its result
// exactly as they would exec's.
int CAlbumOptionsOneDlg::RunDialog(QDialog& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

// Returns true when the message is handled here; event() passes anything else on to its own cases.
bool CAlbumOptionsOneDlg::OnPageMessage(unsigned nMessage, uint64_t wParam, int64_t lParam)
{
    switch (nMessage) {
    case kMsgMusicBar: OnMusicBar(int(wParam)); return true;
    case kMsgMatchBar: OnMatchBar(int(wParam)); return true;
    case kMsgResetBar:
        // Only the reset bar's first button resets; any other index is swallowed.
        if (wParam == 0)
            ResetDurations();
        return true;
    case kMsgTransitionBar: OnTransitionButton(int(wParam)); return true;
    // The timeline changed its music, so the album takes the track's order before the list is
    // refilled from it.
    case WM_REBUILD_MUSIC:
        TakeMusicOrderFromTrack();
        FillMusicList(m_pAlbum);
        return true;
    case kMsgPlaybackEnded:
        if (m_pMusicBar)
            m_pMusicBar->EnableButton(kPlay, true);
        return true;
    case timeline::kMsgSelectMusic:
        // Rows out of range are ignored. A nonzero lParam marks the selection as coming from the
        // timeline, which keeps OnMusicSelected from moving the active photo.
        if (wParam < uint64_t(m_pMusicList->topLevelItemCount())) {
            m_bTimelineSelection = lParam != 0;
            SelectMusicRow(int(wParam));
        }
        return true;
    case timeline::kMsgTrimMusic: EditSelectedMusic(0); return true;
    case kMsgStoreAll: StoreToAlbum(); return true;
    default: return false;
    }
}

// Walks nRow steps into the album's list, so the cost grows with the row. Returns null with no
// album or a row out of range.
_AUDIO_SOURCE* CAlbumOptionsOneDlg::MusicRecordAt(int nRow) const
{
    // Rows keep no pointers: the album's list may change under them, and its order is the rows' order.
    if (!m_pAlbum || nRow < 0 || size_t(nRow) >= m_pAlbum->Get_listBkMusic().size())
        return nullptr;
    return *std::next(m_pAlbum->Get_listBkMusic().begin(), nRow);
}

// Returns -1 with no album or when the record is not in the album's list.
int CAlbumOptionsOneDlg::MusicRowOf(const _AUDIO_SOURCE* pRecord) const
{
    if (!m_pAlbum)
        return -1;
    const auto& music = m_pAlbum->Get_listBkMusic();
    const auto found = std::find(music.begin(), music.end(), pRecord);
    return found == music.end() ? -1 : int(std::distance(music.begin(), found));
}

_AUDIO_SOURCE* CAlbumOptionsOneDlg::SelectedRecord() const
{
    return MusicRecordAt(SelectedMusic());
}

// Rows out of range are ignored. Selecting a row fires itemSelectionChanged, and that leads to
// OnMusicSelected.
void CAlbumOptionsOneDlg::SelectMusicRow(int nRow)
{
    if (nRow < 0 || nRow >= m_pMusicList->topLevelItemCount())
        return;
    QTreeWidgetItem* row = m_pMusicList->topLevelItem(nRow);
    m_pMusicList->setCurrentItem(row);
    row->setSelected(true);
    m_pMusicList->scrollToItem(row);
}

// The statics are shared by every instance of the page. Selecting the same record of the same
// album again, even after a refill, neither moves the photo nor clears m_bTimelineSelection.
void CAlbumOptionsOneDlg::OnMusicSelected()
{
    // Only a new pair of album and record moves the active photo.
    static const CDVDAlbumImage* s_pLastAlbum = nullptr;
    static const _AUDIO_SOURCE* s_pLastRecord = nullptr;
    const _AUDIO_SOURCE* pRecord = SelectedRecord();
    if (!pRecord || !m_pAlbum || (s_pLastAlbum == m_pAlbum && s_pLastRecord == pRecord))
        return;
    s_pLastAlbum = m_pAlbum;
    s_pLastRecord = pRecord;
    // A selection made on the timeline leaves the active photo where the timeline put it.
    if (!m_bTimelineSelection) {
        if (CDVDImage* pPhoto = m_pAlbum->GetDVDImageForAudio(pRecord)) {
            m_pAlbum->Set_pActiveDVDImage(pPhoto);
            m_pTimeline->ScrollToCurrentPhoto(m_pAlbum);
        }
    }
    // The flag holds for one selection only, and is cleared only on this path, not by the early
    // return above.
    m_bTimelineSelection = false;
}

// Example: album [A, B, C] with track order [C, A, B]. C sits at 2 with target 0, so it moves up
// twice and the album reads [C, A, B]. A is now at target 1 and B at target 2, so neither moves. A
// source missing from the album is skipped without advancing the target.
void CAlbumOptionsOneDlg::TakeMusicOrderFromTrack()
{
    if (!m_pAlbum)
        return;
    std::list<_AUDIO_SOURCE*> order;
    m_pTimeline->SyncWithAlbum();
    m_pTimeline->GetMusicTrack()->GetClipSources(order);
    // The album keeps its records; each moves up to its place in the track's order.
    int nTarget = 0;
    for (const _AUDIO_SOURCE* pSource : order) {
        const auto& music = m_pAlbum->Get_listBkMusic();
        const auto found = std::find(music.begin(), music.end(), pSource);
        if (found == music.end())
            continue;
        // The distance is taken once, and each BackgroundMusicMoveUp raises the record by one
        // place until it reaches nTarget.
        for (auto nAt = std::distance(music.begin(), found); nAt > nTarget; --nAt)
            m_pAlbum->BackgroundMusicMoveUp(pSource);
        ++nTarget;
    }
    // The album is marked dirty even when nothing moved.
    m_pAlbum->Put_bDirty(1);
}

void CAlbumOptionsOneDlg::OnMusicBar(int nButton)
{
    switch (nButton) {
    case kAdd: AddMusicFiles(); break;
    case kRemove: RemoveSelectedMusic(); break;
    case kUp:
    case kDown: MoveSelectedMusic(nButton == kUp); break;
    case kTrim:
    // Mode 0 opens the trim dialog for trimming, and mode 1 for playing.
    case kPlay: EditSelectedMusic(nButton == kTrim ? 0 : 1); break;
    case kStartBack:
    case kStartForward: {
        const int nSelected = SelectedMusic();
        if (nSelected < 0 || !m_pAlbum) {
            ShowText(this, nSelected < 0 ? IDS_SELECT_MUSIC_FIRST : IDS_SELECT_ALBUM_FIRST);
            break;
        }
        // The track must match the album's records before a clip is looked up by record.
        m_pTimeline->SyncWithAlbum();
        const _AUDIO_SOURCE* pRecord = SelectedRecord();
        // -1 moves the clip's start back and +1 moves it forward. A false result means nothing
        // moved, so nothing is refreshed.
        if (!m_pTimeline->GetMusicTrack()->MoveClipStart(pRecord, nButton == kStartBack ? -1 : 1))
            break;
        // The move may pass other songs on the track: the album plays them in the track's order.
        TakeMusicOrderFromTrack();
        FillMusicList(m_pAlbum);
        // The record's row may have changed with the new order, so it is found again by pointer.
        SelectMusicRow(MusicRowOf(pRecord));
        // Posted rather than sent: the timeline rebuilds its music after this handler returns.
        ui::PostMessage(m_pTimeline, WM_REBUILD_MUSIC, 0, 0);
        break;
    }
    case kCd: ImportFromAudioCD(); break;
    case kRecord: RecordMusic(); break;
    case kMore: OpenMoreMenu(); break;
    default: break;
    }
}

void CAlbumOptionsOneDlg::EditSelectedMusic(int nMode)
{
    const int nSelected = SelectedMusic();
    if (nSelected < 0 || !m_pAlbum) {
        ShowText(this, nSelected < 0 ? IDS_SELECT_MUSIC_FIRST : IDS_SELECT_ALBUM_FIRST);
        return;
    }
    _AUDIO_SOURCE* pRecord = SelectedRecord();
    if (!pRecord)
        return;
    // A copy of the record taken before the dialog, so an accepted dialog that changed nothing can
    // be told apart.
    const _AUDIO_SOURCE before = *pRecord;
    CTrimAudioDlg dialog(pRecord, nMode, this, m_pMinorSkin);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    SelectMusicRow(nSelected);
    // Nothing follows when both the record's data and its offset in the track are unchanged.
    if (pRecord->IsEqual(before) && pRecord->dwOffsetInTrack == before.dwOffsetInTrack)
        return;
    // Every later record moves by the change of this one's length.
    ShiftMusicAfter(*m_pAlbum, pRecord, int64_t(pRecord->GetRealDuration()) - int64_t(before.GetRealDuration()));
    FillMusicList(m_pAlbum);
    SelectMusicRow(nSelected);
    ui::PostMessage(m_pTimeline, WM_REBUILD_MUSIC, 0, 0);
    m_pAlbum->Put_bDirty(1);
}

// The dialog's result is not checked; any non-empty recorded paths are added however the dialog
// closed.
void CAlbumOptionsOneDlg::RecordMusic()
{
    CRecordSoundDlg dialog(this, m_pMinorSkin);
    RunDialog(dialog);
    std::vector<std::string> recorded;
    for (const std::string& strPath : dialog.GetRecordedFiles())
        if (!strPath.empty())
            recorded.push_back(strPath);
    if (!recorded.empty())
        AddChosenMusicFiles(recorded);
}

// Button 1 of the match bar is the undo button. It is enabled only while the album holds duration
// undo data.
void CAlbumOptionsOneDlg::UpdateUndoButton()
{
    if (!m_pMatchBar)
        return;
    if (m_pAlbum && m_pAlbum->Get_bHaveDurationUndoData())
        m_pMatchBar->EnableButton(1, true);
    else
        m_pMatchBar->DisableButton(1, true);
}

// Refreshes the slideshow length, then the audio length, then the undo button, and redraws the
// timeline last.
void CAlbumOptionsOneDlg::AfterDurationsChanged()
{
    ShowSlideshowDuration();
    UpdateAudioDuration();
    UpdateUndoButton();
    RedrawTimeline();
}

// Button 1 undoes the last match or reset, and button 0 matches the slideshow to the music. Clicks
// are ignored with no album or while the page refreshes.
void CAlbumOptionsOneDlg::OnMatchBar(int nButton)
{
    if (!m_pAlbum || m_bRefreshing)
        return;
    if (nButton == 1) {
        if (!m_pAlbum->Get_bHaveDurationUndoData())
            return;
        m_pAlbum->UndoDVDImageDuration();
        // After the undo, the album-wide durations are set again from the spin boxes, whose values
        // the undo leaves as they were.
        m_pAlbum->Set_nOneDuration(-1, m_pTransSeconds->value());
        m_pAlbum->Set_nTwoDuration(-1, m_pPhotoSeconds->value());
        AfterDurationsChanged();
        return;
    }
    if (nButton != 0)
        return;
    // Example: 2 s transitions for 10 photos with a 5 s title and 5 s credits give 30 s. Music of
    // 25 s is too short and only the message shows.
    const int nFixed = m_pTransSeconds->value() * m_pAlbum->GetDVDImageCount() + m_pAlbum->Get_nTitleDuration() +
                       m_pAlbum->Get_nCreditDuration();
    if (int64_t(m_pAlbum->GetMusicTimeLen()) < nFixed) {
        ShowText(this, IDS_SONGS_TOO_SHORT);
        return;
    }
    if (AskYesNo(this, LoadLangString(IDS_MATCH_DURATION_CHANGES)) != IDYES)
        return;
    // Durations are copied before the match so that button 1 can undo it.
    m_pAlbum->CopyDVDImageDuration();
    m_pAlbum->MatchSlideshowToAudioDuration(m_pTransSeconds->value());
    {
        // The blocker keeps OnDurationEdited from storing the matched value back as a user edit.
        const QSignalBlocker quiet(m_pPhotoSeconds);
        m_pPhotoSeconds->setValue(m_pAlbum->Get_nTwoDuration(0));
    }
    AfterDurationsChanged();
}

// The question shows the album's current transition and photo seconds. The durations are copied
// before the reset, so the reset can be undone.
void CAlbumOptionsOneDlg::ResetDurations()
{
    if (!m_pAlbum)
        return;
    const std::string strText =
        FillPlaceholders(LoadLangString(IDS_RESET_DURATIONS), {std::to_string(m_pAlbum->Get_nOneDuration(-1)),
                                                               std::to_string(m_pAlbum->Get_nTwoDuration(-1))});
    if (AskYesNo(this, strText, ui::BoxIcon::Information) != IDYES)
        return;
    m_pAlbum->CopyDVDImageDuration();
    m_pAlbum->ResetDVDImageDuration();
    AfterDurationsChanged();
}

// The subset is chosen in the dialog. Accepting it switches the list to show the subset, saves
// that choice, and refills the list even when no album is set.
void CAlbumOptionsOneDlg::RandomizeFromSubset()
{
    CRandomTransitionDlg dialog(0, this, m_pMinorSkin);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    CTransitionSettings& settings = GetAppSettings().m_transition;
    settings.m_bShowTransSubsetInList = 1;
    settings.SaveShowTransSubsetInList();
    if (m_pAlbum) {
        m_pAlbum->RandomizeTransEffectFromSubset();
        RedrawTimeline();
    }
    FillTransitionList();
}
