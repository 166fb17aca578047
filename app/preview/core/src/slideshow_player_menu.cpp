// The menu mode of the preview player: the disc menu's current page drawn frame by frame with the
// menu's music, its highlight moved and activated like a remote control.
#include "previewcore/slideshow_player.h"

#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "previewcore/menu_button_mask.h"
#include "previewcore/menu_highlight.h"
#include "previewcore/preview_messages.h"

#include <filesystem>

void CSlideshowPlayer::RunBusy(const std::function<void()>& fnStep)
{
    if (m_ports.fnBusy)
        m_ports.fnBusy(fnStep);
    else
        fnStep();
}

void CSlideshowPlayer::PlayMenu()
{
    if (!IsMenuMode() || m_bStopping)
        return;
    Stop();
    CDVDMenu& menu = *m_ports.pMenu;
    const int nPage = menu.GetCurrentPage();
    menu.SetStatus(0);
    // The page's button masks are made at the screen size the menu thread draws at.
    menu.SetTVScreenSize(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight, 0);
    RunBusy([&menu, nPage] { menu.ParsePage(nPage); });
    m_bMenuShown = true;
    m_stop.Reset();
    m_audioDone.Reset();
    m_menuDone.Reset();
    // The music's end now belongs to the menu, not to an album played before it.
    m_bSlidesDone = m_bAudioDone = false;
    m_waitThread = std::thread([this] {
        SlideshowPreviewWaitProc({{&m_audioDone, &m_menuDone}, WM_PREVIEW_MENU_DONE});
    });

    std::vector<std::string> music;
    if (CDVDProject* pProject = menu.GetDVDProject()) {
        music = pProject->GetOrbelleBackgroundMusic();
        // A menu without music runs for the length of a silent file.
        if (music.empty())
            music.push_back((std::filesystem::path(pProject->Get_strExeFilePath()) / "music" / "silence.mp3").string());
    }
    if (!m_ports.pAudio || music.empty() || !m_ports.pAudio->StartFiles(music, &m_stop, &m_audioDone))
        m_audioDone.Set();
    m_menuThread = std::thread([this] { MenuPreviewRenderProc(); });
}

struct CSlideshowPlayer::MenuFrame {
    CDrawSurface surface{CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight};
    CDrawDC dc{surface};
    CxImage image;
    // Made again whenever the highlight has moved to another item.
    std::unique_ptr<CDrawSurface> pMask;
    int nMaskItem = -1;
};

void CSlideshowPlayer::MenuPreviewRenderProc()
{
    CDVDMenu& menu = *m_ports.pMenu;
    menu.SetTVScreenSize(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight, 0);
    const CDVDProject* pProject = menu.GetDVDProject();
    const int nFrames = MenuPassFrames(menu.GetTotalFrame(), pProject ? pProject->Get_nFramesPerSecond() : 0);
    // The first pass is always drawn whole, as a disc shows its menu for the menu's length: music that
    // is over at once or soon after the start (none, or no sound device to play it on) must not cut the
    // menu short and let what follows it start at once. Later passes run while the music plays.
    MenuFrame frame;
    m_ports.pTicker->Start();
    bool bGoOn = true;
    // The play time shown beside the preview counts on through the passes, as the music does.
    int64_t nPlayed = 0;
    for (bool bFirstPass = true; bGoOn; bFirstPass = false) {
        for (int k = 0; k < nFrames; ++k) {
            if (!bFirstPass && m_audioDone.IsSet()) {
                bGoOn = false;
                break;
            }
            if (!m_ports.pTicker->WaitTick(m_stop)) {
                bGoOn = false;
                break;
            }
            DrawMenuPreviewFrame(frame, k);
            m_ports.fnPostParent(WM_PREVIEW_POSITION, static_cast<WPARAM>(++nPlayed), nFrames);
        }
        bGoOn = bGoOn && !m_audioDone.IsSet();
    }
    menu.StopPlaying();
    m_menuDone.Set();
}

void CSlideshowPlayer::DrawMenuPreviewFrame(MenuFrame& frame, int k)
{
    CDVDMenu& menu = *m_ports.pMenu;
    menu.SetTVScreenSize(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight, 0);
    menu.DrawFrame(&frame.dc, k);
    if (const int nItem = m_nHighlight; nItem != frame.nMaskItem) {
        frame.pMask = BuildTransparencyMask(menu.GetButtonMaskBitmap(nItem));
        frame.nMaskItem = nItem;
    }
    if (frame.pMask)
        DrawThroughMask(frame.surface, *frame.pMask);
    if (frame.surface.ToImage(frame.image))
        m_ports.pSink->ShowFrame(frame.image);
}

namespace {

MenuPageData CurrentPageData(const CDVDMenu& menu)
{
    int nAlbums = 0;
    int bPrevious = 0;
    int bNext = 0;
    menu.GetCurrentPageData(nAlbums, bPrevious, bNext);
    return {nAlbums, bPrevious != 0, bNext != 0};
}

} // namespace

void CSlideshowPlayer::SelectNextMenuButton()
{
    if (IsMenuMode())
        m_nHighlight = NextMenuButton(m_nHighlight, CurrentPageData(*m_ports.pMenu));
}

void CSlideshowPlayer::SelectPreviousMenuButton()
{
    if (IsMenuMode())
        m_nHighlight = PreviousMenuButton(m_nHighlight, CurrentPageData(*m_ports.pMenu));
}

void CSlideshowPlayer::ActivateMenuButton(CDVDProject& project, int nAreaWidth, int nAreaHeight)
{
    if (!IsMenuMode())
        return;
    CDVDMenu& menu = *m_ports.pMenu;
    const MenuPageData page = CurrentPageData(menu);
    const int h = m_nHighlight;
    if (h < page.nAlbums)
        PlayAlbumAt(project, menu.GetMaxAlbumCountPerPage() * menu.GetCurrentPage() + h, nAreaWidth, nAreaHeight);
    else if (h == page.nAlbums && page.bPrevious)
        TurnMenuPage(-1);
    else if (h == page.nAlbums + 1 && page.bNext)
        TurnMenuPage(1);
}

void CSlideshowPlayer::TurnMenuPage(int nDelta)
{
    if (!IsMenuMode())
        return;
    Stop();
    CDVDMenu& menu = *m_ports.pMenu;
    // A page that does not exist leaves the menu on its page, which then plays again.
    RunBusy([&menu, nDelta] { menu.SetCurrentPage(menu.GetCurrentPage() + nDelta); });
    m_nHighlight = 0;
    PlayMenu();
}

void CSlideshowPlayer::OnMenuEnter(CDVDProject& project, int nAreaWidth, int nAreaHeight)
{
    if (!IsMenuMode())
        return;
    if (IsMenuPlaying()) {
        ActivateMenuButton(project, nAreaWidth, nAreaHeight);
        return;
    }
    m_ports.fnPostParent(WM_PREVIEW_MENU_RESTART, 0, 0);
    PlayMenu();
}

void CSlideshowPlayer::OnMenuDone(CDVDProject& project, int nAreaWidth, int nAreaHeight)
{
    if (!IsMenuMode())
        return;
    if (project.GetOptionsData()->optDiskMenuData.bPlaySlideshowAfterPlayingMenu)
        PlayAlbumAt(project, 0, nAreaWidth, nAreaHeight);
    else
        PlayMenu();
}

void CSlideshowPlayer::OnPageShown(bool bShown)
{
    if (!IsMenuMode())
        return;
    if (!bShown) {
        m_ports.fnPostParent(WM_PREVIEW_COMMAND, kPreviewFinishedMusic, 0);
        return;
    }
    // A menu thread still drawing (its stop is on the way) keeps the page it draws.
    if (!m_bMenuShown || IsMenuPlaying())
        return;
    CDVDMenu& menu = *m_ports.pMenu;
    menu.SetStatus(0);
    RunBusy([&menu] { menu.ParseMenu(0); });
}
