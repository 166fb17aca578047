/*
 * Connects the program's pages and tool dialogs to the shell through registration calls.
 * RegisterProgramPages installs the factories for the organize panes, the menu and burn steps, the
 * tool dialogs and the TV options page. It also installs the providers that the menu updates and
 * the project progress use. FreeProgramPages clears the providers and tool dialogs, then frees the
 * burn step and the menu template list. Each page factory finds the main window through its
 * parent's top-level window. Without it, a factory either makes nothing or skips its skin setup.
 */
#include "program/program_pages.h"

#include "burn_step.h"

#include "shell/lumivane_dlg.h"
#include "shell/command_ids.h"
#include "shell/organize_page.h"
#include "shell/step_pages.h"
#include "shell/tool_dialogs.h"

#include "audiotools/import_audio_cd_dlg.h"
#include "audiotools/record_sound_dlg.h"
#include "burnview/burn_option_tv.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "menuview/menu_data_progress.h"
#include "menuview/menu_template_list.h"
#include "menuview/page_menu.h"
#include "orbelle/dvd_menu.h"
#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/explore_bar_dlg.h"
#include "organizer/video_clips_page.h"
#include "preview/album_preview_dlg.h"
#include "production/capacity_estimate.h"
#include "shellcore/shell_globals.h"
#include "shelldialogs/temp_folder_page.h"
#include "ui/album_list_box.h"
#include "ui/minor_skin.h"

#include <QImage>

#include <algorithm>

namespace {

// The main window a page is made in; null for a page made elsewhere.
CLumivaneDlg* MainWindowOf(QWidget* pParent)
{
    return dynamic_cast<CLumivaneDlg*>(pParent->window());
}

// The explore bar beside the album editor in the organize page, if it has one.
CExploreBarDlg* ExploreBarBeside(const QWidget* pEditor)
{
    // The search covers the editor's siblings, so both panes must share a parent. The first
    // explore bar found wins, and none gives null.
    for (QObject* pSibling : pEditor->parent()->children())
        if (auto* pBar = dynamic_cast<CExploreBarDlg*>(pSibling))
            return pBar;
    return nullptr;
}

QWidget* MakeExploreBar(QWidget* pParent)
{
    auto* pBar = new CExploreBarDlg(pParent);
    // An explore bar made outside the main window is left without misc bitmaps.
    if (CLumivaneDlg* pMain = MainWindowOf(pParent))
        pBar->SetMiscBitmaps(&pMain->GetMinorSkin().m_miscBitmaps);
    return pBar;
}

QWidget* MakeAlbumEditor(QWidget* pParent)
{
    CLumivaneDlg* pMain = MainWindowOf(pParent);
    if (!pMain)
        return nullptr;
    CMinorSkin* pMinorSkin = &pMain->GetMinorSkin();
    auto* pEditor = new CAlbumEditorDlg(
        &pMain->GetMainSkin(), [pMinorSkin] { return AlbumListSkinOf(*pMinorSkin); }, pParent, pMinorSkin);
    pEditor->GetPhotoSheet()->GetOptionsPage()->SetSkins(&pMain->GetMainSkin(), pMinorSkin);
    pEditor->SetMiscBitmaps(&pMinorSkin->m_miscBitmaps);
    // The folder is asked of the bar at call time, so the editor follows whatever folder the bar
    // shows now. With no bar beside it, the editor gets an empty string.
    pEditor->SetSelectedFolderSource([pEditor] {
        const CExploreBarDlg* pBar = ExploreBarBeside(pEditor);
        return pBar ? pBar->GetCurrentFolder() : std::string();
    });
    return pEditor;
}

QWidget* MakeMenuPage(QWidget* pParent)
{
    CLumivaneDlg* pMain = MainWindowOf(pParent);
    if (!pMain)
        return nullptr;
    auto* pPage = new CPageMenu(CDVDProject::GetGlobalDVDProject(), pMain->GetMainSkin().GetMenuToolBar(),
                                &pMain->GetMinorSkin().m_browseMenuTemplateButton, pParent);
    pPage->OnInitDialog();
    return pPage;
}

// The Tools menu's dialogs, drawn with the main window's skin.
template <class Dialog>
std::unique_ptr<QDialog> MakeToolDialog(QWidget* pMainWindow)
{
    CLumivaneDlg* pMain = MainWindowOf(pMainWindow);
    // Without a main window the dialog is given a null minor skin.
    return std::make_unique<Dialog>(pMainWindow, pMain ? &pMain->GetMinorSkin() : nullptr);
}

DiscMenuSize DiscMenuOfMenuView()
{
    // Negative page or frame counts are clamped to zero before the unsigned conversion, so -1
    // reads as 0 rather than a huge value.
    return {static_cast<uint64_t>(std::max(g_DVDMenu.GetPageCount(), 0)),
            static_cast<uint64_t>(std::max(g_DVDMenu.GetTotalFrame(), 0))};
}

// What only the pages know for the menu's updates.
void ProvidePageState(CommandState& state)
{
    const UIContext& context = GetUIContext();
    state.bPreviewRunning = false;
    // This is true when either the slideshow preview or the menu preview exists and is running.
    for (const CAlbumPreviewDlg* pPreview : {context.m_pSlideshowPreview, context.m_pMenuPreview})
        state.bPreviewRunning = state.bPreviewRunning || (pPreview && pPreview->IsPreviewRunning());
    state.nBurnOptionPage = CurrentBurnOptionPage();
}

} // namespace

void SwitchMainWindowProgress(bool bOn, uint32_t nStringId)
{
    CLumivaneDlg* pMain = GetUIContext().m_pMainWindow;
    if (!pMain)
        return;
    if (bOn)
        pMain->BeginProjectProgressID(true, nStringId);
    else
        pMain->BeginProjectProgress(false, {});
}

TVOptionsPage MakeTVOptionsPage(QWidget* pParent)
{
    auto* pPage = new CBurnOptionTV(CBurnOptionTV::Mode::Record, pParent);
    // The setter and getter act on the page they capture. The getter starts from a
    // value-initialized options struct and returns what the page fills in.
    return {pPage, [pPage](const _TV_OPTIONS_DATA& options) { pPage->SetTVOptions(options); },
            [pPage] {
                _TV_OPTIONS_DATA options{};
                pPage->GetTVOptions(options);
                return options;
            }};
}

void RegisterProgramPages()
{
    CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(CVideoClipsPage::InsertVideoFilesProc);
    RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, MakeExploreBar);
    RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR, MakeAlbumEditor);
    RegisterStepPage(1, MakeMenuPage);
    RegisterBurnStep();
    RegisterCommandStateProvider(ProvidePageState);
    RegisterDiscMenuSizeSource(DiscMenuOfMenuView);
    RegisterProjectProgressSwitch(SwitchMainWindowProgress);
    RegisterTVOptionsPage(MakeTVOptionsPage);
    RegisterToolDialog(cmd::ID_AUDIO_CD_RIPPER, MakeToolDialog<CImportAudioCDDlg>);
    RegisterToolDialog(cmd::ID_SOUND_RECORDER, MakeToolDialog<CRecordSoundDlg>);
}

void FreeProgramPages()
{
    RegisterCommandStateProvider({});
    RegisterDiscMenuSizeSource({});
    RegisterProjectProgressSwitch({});
    RegisterTVOptionsPage({});
    RegisterToolDialog(cmd::ID_AUDIO_CD_RIPPER, {});
    RegisterToolDialog(cmd::ID_SOUND_RECORDER, {});
    // The burn step is freed after the shared providers have been cleared.
    FreeBurnStep();
    FreeMenuTemplateList();
}
