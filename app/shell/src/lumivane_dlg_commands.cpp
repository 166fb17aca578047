// The main window's command table: what each menu command does, and where the commands the window
// does not handle go.
#include "shell/lumivane_dlg.h"

#include "shell/command_ids.h"
#include "shell/lumivane_app.h"
#include "shell/main_window_messages.h"
#include "shell/step_pages.h"
#include "shell/wait_cursor.h"

#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/settings_object.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "shelldialogs/web_addresses.h"

#include "core/log.h"
#include "core/files.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/link_static.h"
#include "ui/message_box.h"
#include "ui/message_event.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Organize commands forwarded to the photo page under its own id.
constexpr std::pair<int, int> kPhotoPageCommands[] = {
    {cmd::ID_REMOVE_PHOTOS, cmd::ID_PHOTO_REMOVE},
    {cmd::ID_REMOVE_ALL_PHOTOS, cmd::ID_PHOTO_REMOVE_ALL},
    {cmd::ID_SELECT_ALL_PHOTOS, cmd::ID_PHOTO_SELECT_ALL},
    {cmd::ID_ADD_TEXT, cmd::ID_PHOTO_ADD_TEXT},
    {cmd::ID_CUSTOM_TRANSITION, cmd::ID_CUSTOM_TRANSITION},
    {cmd::ID_AUTO_EXPOSURE, cmd::ID_PHOTO_AUTO_EXPOSURE},
    {cmd::ID_ROTATE_CLOCKWISE, cmd::ID_PHOTO_ROTATE_CLOCKWISE},
    {cmd::ID_ROTATE_COUNTERCLOCKWISE, cmd::ID_PHOTO_ROTATE_COUNTERCLOCKWISE},
    {cmd::ID_SET_THUMBNAIL, cmd::ID_PHOTO_SET_THUMBNAIL},
    {cmd::ID_RANDOMIZE_ORDER, cmd::ID_PHOTO_RANDOMIZE},
};
// ... and to the album editor.
constexpr std::pair<int, int> kAlbumEditorCommands[] = {
    {cmd::ID_ALBUM_PROPERTY, cmd::ID_ALBUM_EDITOR_PROPERTY},
    {cmd::ID_BATCH_COLLECT, cmd::ID_ALBUM_EDITOR_COLLECT},
    {cmd::ID_ALBUM_FULL_SCREEN, cmd::ID_ALBUM_EDITOR_FULL_SCREEN},
    {cmd::ID_ALBUM_PREVIEW, cmd::ID_ALBUM_PREVIEW},
};
// The organize page's own commands (besides the explore bar's toggle, which leaves the step as it is).
constexpr int kOrganizePageCommands[] = {cmd::ID_ADD_PHOTOS, cmd::ID_ADD_BACKGROUND_MUSIC, cmd::ID_NEW_ALBUM,
                                         cmd::ID_DELETE_ALBUM};

// Create-menu commands and the disc or web output type each one selects; SelectOutputType then
// switches to the burn step.
constexpr std::pair<int, _EmOutputType> kCreateCommands[] = {
    {cmd::ID_CREATE_DVD, _EmOutputType::DVD},
    {cmd::ID_CREATE_VCD, _EmOutputType::VCD},
    {cmd::ID_CREATE_SVCD, _EmOutputType::SVCD},
    {cmd::ID_CREATE_BLURAY, _EmOutputType::BluRay},
    {cmd::ID_CREATE_WEB_ALBUM, _EmOutputType::WebAlbum},
};
// Menu-step commands and the tab index of the menu page that WM_MENU_TAB_SELECTED opens.
constexpr std::pair<int, int> kMenuPageCommands[] = {
    {cmd::ID_MENU_MUSIC, 0},     {cmd::ID_MENU_IMAGES, 1},      {cmd::ID_MENU_LAYOUT, 2},
    {cmd::ID_MENU_NAVIGATOR, 3}, {cmd::ID_MENU_PREVIEW_ALL, 4},
};

// Linear search returning the first entry whose id matches, or nullptr; the second member may be
// int or an enum.
template <class T, size_t N>
const std::pair<int, T>* Find(const std::pair<int, T> (&table)[N], int nId)
{
    for (const auto& entry : table)
        if (entry.first == nId)
            return &entry;
    return nullptr;
}

// Hands the path to the desktop's default handler for local files; a failure is only logged.
void OpenLocalFile(const std::filesystem::path& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string()))))
        TheLog().WriteError("%s could not be opened", path.c_str());
}

// The page of the address setting. While the setting is empty the local page on the web addresses
// opens instead; a setting that holds no web address opens nothing.
void OpenWebAddress(const char* pszSetting)
{
    const std::string strAddress = ReadWebAddress(pszSetting);
    if (strAddress.empty()) {
        OpenLocalFile(GetWebHelpPage());
        return;
    }
    // The address is parsed strictly, and ui::IsOpenableLink decides whether it may be opened; a
    // rejected address is logged and nothing opens.
    const QUrl url(QString::fromStdString(strAddress), QUrl::StrictMode);
    if (!ui::IsOpenableLink(url)) {
        TheLog().WriteError("No web page is opened: the setting %s holds no web address", pszSetting);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        TheLog().WriteError("%s could not be opened", strAddress.c_str());
}

// Clicks the Add button of the menu view's page after what is queued now: the page is shown first.
void ClickAddButtonOf(QWidget* pPage)
{
    // The click is queued so it runs after the tab message has shown the page. A missing page or
    // button does nothing.
    if (auto* pAdd = qobject_cast<QAbstractButton*>(pPage ? ui::FindCtrl(pPage, cmd::IDC_MENU_PAGE_ADD) : nullptr))
        QMetaObject::invokeMethod(pAdd, &QAbstractButton::click, Qt::QueuedConnection);
}

// The system language as the language look-up file keys it (a Windows language id); 0 for a language
// the program has never been translated into.
uint16_t SystemLanguageId()
{
    struct Entry {
        QLocale::Language eLanguage;
        QLocale::Territory eTerritory; // AnyTerritory: the language's primary one
        uint16_t nId;
    };
    // The first match wins, so territory-specific entries stand before their language's
    // AnyTerritory entry. Chinese in Taiwan gives 0x0404, while Chinese in any other territory
    // falls to 0x0804.
    static constexpr Entry kIds[] = {
        {QLocale::Chinese, QLocale::Taiwan, 0x0404},        {QLocale::Chinese, QLocale::HongKong, 0x0C04},
        {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},  {QLocale::English, QLocale::AnyTerritory, 0x0409},
        {QLocale::Japanese, QLocale::AnyTerritory, 0x0411}, {QLocale::German, QLocale::AnyTerritory, 0x0407},
        {QLocale::French, QLocale::AnyTerritory, 0x040C},   {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},
        {QLocale::Italian, QLocale::AnyTerritory, 0x0410},  {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
        {QLocale::Portuguese, QLocale::Brazil, 0x0416},     {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},
        {QLocale::Russian, QLocale::AnyTerritory, 0x0419},  {QLocale::Dutch, QLocale::AnyTerritory, 0x0413},
    };
    const QLocale locale = QLocale::system();
    for (const Entry& entry : kIds)
        if (entry.eLanguage == locale.language() &&
            (entry.eTerritory == QLocale::AnyTerritory || entry.eTerritory == locale.territory()))
            return entry.nId;
    return 0;
}

} // namespace

// A null target is skipped, so commands for an organize child that FindOrganizeChild did not find
// are dropped.
void CLumivaneDlg::PostCommand(QWidget* pTarget, int nCommandId)
{
    if (pTarget)
        ui::PostMessage(pTarget, ui::WM_COMMAND, static_cast<WPARAM>(nCommandId), 0);
}

// The window's own handlers get the command first; anything they leave goes to the photo page if
// it exists.
void CLumivaneDlg::RouteMenuCommand(int nId)
{
    if (OnCommand(nId))
        return;
    // Page-level accelerators and popup commands belong to the photo page.
    if (QWidget* pPhotoPage = FindOrganizeChild(IDD_PHOTO_PAGE))
        ui::RouteCommand(pPhotoPage, nId);
}

// The handlers are tried in this order, and the first that returns true stops the rest.
bool CLumivaneDlg::OnCommand(int nId)
{
    return OnProjectCommand(nId) || OnOrganizeCommand(nId) || OnStepCommand(nId) || OnDialogCommand(nId) ||
           OnOtherCommand(nId);
}

bool CLumivaneDlg::OnProjectCommand(int nId)
{
    switch (nId) {
    case cmd::ID_FILE_NEW: NewProject(); return true;
    case cmd::ID_FILE_OPEN: OpenProjectDialog(); return true;
    case cmd::ID_FILE_SAVE: OnSave(); return true;
    case cmd::ID_FILE_SAVE_AS: SaveProjectAs(); return true;
    case cmd::ID_EXPLORE_TEMP_FOLDER: OpenLocalFile(Project().Get_strTempFilePath()); return true;
    case cmd::ID_RESET_RECENT_FILES: TheApp().ResetRecentFileList(); return true;
    case cmd::ID_APP_EXIT: OnAppExit(); return true;
    default: break;
    }
    // Any id in the recent-file range goes to the application, which resolves it to its entry.
    if (nId >= cmd::ID_FILE_MRU_FIRST && nId <= cmd::ID_FILE_MRU_LAST) {
        TheApp().OnOpenRecentFile(nId);
        return true;
    }
    return false;
}

bool CLumivaneDlg::OnOrganizeCommand(int nId)
{
    // Commands that leave the shown step as it is.
    switch (nId) {
    case cmd::ID_ADD_VIDEO_CLIPS: PostCommand(FindOrganizeChild(IDD_ALBUM_EDITOR), nId); return true;
    case cmd::ID_PHOTO_SCALE_FIT: SetProjectPhotoScaleMode(0); return true;
    case cmd::ID_PHOTO_SCALE_FILL: SetProjectPhotoScaleMode(1); return true;
    default: break;
    }
    // Blank-image ids are posted to the photo page unchanged; the table commands are posted under
    // the id they map to.
    const bool bBlankImage = nId >= cmd::ID_BLANK_IMAGE_FIRST && nId <= cmd::ID_BLANK_IMAGE_CUSTOM;
    const auto* pPhoto = Find(kPhotoPageCommands, nId);
    const auto* pEditor = Find(kAlbumEditorCommands, nId);
    const bool bPage = std::find(std::begin(kOrganizePageCommands), std::end(kOrganizePageCommands), nId) !=
                       std::end(kOrganizePageCommands);
    const bool bAspect = nId == cmd::ID_TV_ASPECT_4_3 || nId == cmd::ID_TV_ASPECT_16_9 || nId == cmd::ID_TV_ASPECT_NONE;
    if (!bBlankImage && !pPhoto && !pEditor && !bPage && !bAspect)
        return false;
    // Switches to the organize step before posting, so the target page is shown when the command
    // arrives.
    SwitchStep(0);
    if (bBlankImage)
        PostCommand(FindOrganizeChild(IDD_PHOTO_PAGE), nId);
    else if (pPhoto)
        PostCommand(FindOrganizeChild(IDD_PHOTO_PAGE), pPhoto->second);
    else if (pEditor)
        PostCommand(FindOrganizeChild(IDD_ALBUM_EDITOR), pEditor->second);
    else if (bPage)
        PostCommand(m_pages[0], nId);
    else
        SetProjectTVAspect(nId == cmd::ID_TV_ASPECT_4_3 ? 1 : nId == cmd::ID_TV_ASPECT_16_9 ? 2 : 0, true);
    return true;
}

// Menu-tab commands switch to step 1 and open their tab. Music and images also click that tab's
// Add button. A profile-group id picks its group modulo the group count: with 3 groups, the id at
// offset 4 picks group 1. With no groups the command is consumed and nothing changes.
bool CLumivaneDlg::OnStepCommand(int nId)
{
    if (const auto* pMenu = Find(kMenuPageCommands, nId)) {
        SwitchStep(1);
        ui::SendMessage(m_pages[1], WM_MENU_TAB_SELECTED, static_cast<WPARAM>(pMenu->second), 0);
        if (nId == cmd::ID_MENU_MUSIC)
            ClickAddButtonOf(ui::FindCtrl(m_pages[1], IDD_MENU_MUSIC_PAGE));
        else if (nId == cmd::ID_MENU_IMAGES)
            ClickAddButtonOf(ui::FindCtrl(m_pages[1], IDD_MENU_BACKGROUND_PAGE));
        return true;
    }
    if (const auto* pCreate = Find(kCreateCommands, nId)) {
        SelectOutputType(pCreate->second, -1);
        return true;
    }
    if (nId >= cmd::ID_PROFILE_GROUP_FIRST && nId <= cmd::ID_PROFILE_GROUP_LAST) {
        const int nCount = CDVDProject::GetAVOutputProfileManager().Get_nProfileGroupCount();
        if (nCount > 0)
            SelectOutputType(_EmOutputType::VideoFile, (nId - cmd::ID_PROFILE_GROUP_FIRST) % nCount);
        return true;
    }
    switch (nId) {
    case cmd::ID_VIEW_ORGANIZE: SwitchStep(0); return true;
    case cmd::ID_VIEW_MENU: SwitchStep(1); return true;
    case cmd::ID_VIEW_BURN: SwitchStep(2); return true;
    case cmd::ID_VIEW_FILE_SYSTEM:
    case cmd::ID_VIEW_TV_SYSTEM:
    case cmd::ID_VIEW_RECORDER:
    case cmd::ID_VIEW_ENCODE: {
        SwitchStep(2);
        const bool bEncode = nId == cmd::ID_VIEW_ENCODE;
        // The burn tab is posted only when IsBurnDiscOutputType differs from bEncode. Encode opens
        // tab 3 for non-disc output; the other three open the tab at their offset from
        // ID_VIEW_FILE_SYSTEM for disc output.
        if (CDVDProject::IsBurnDiscOutputType() != bEncode)
            ui::PostMessage(BurnView(), WM_BURN_TAB_SELECTED, bEncode ? 3 : nId - cmd::ID_VIEW_FILE_SYSTEM, 0);
        return true;
    }
    default: return false;
    }
}

bool CLumivaneDlg::OnOtherCommand(int nId)
{
    // An id past the end of m_languages is still consumed, with no change.
    if (nId >= cmd::ID_LANGUAGE_FIRST && nId <= cmd::ID_LANGUAGE_LAST) {
        const int nIndex = nId - cmd::ID_LANGUAGE_FIRST;
        if (nIndex < static_cast<int>(m_languages.size()))
            OnSelectLanguage(nIndex);
        return true;
    }
    switch (nId) {
    case cmd::ID_AUTO_LANGUAGE: OnAutoLanguage(); return true;
    case cmd::ID_LANGUAGE_ENGLISH:
    case cmd::ID_LANGUAGE_JAPANESE:
    case cmd::ID_LANGUAGE_CHINESE: {
        // The chosen name is stored as it stands and only a restart message follows; the language
        // is not reloaded here.
        static const char* const kNames[] = {"English", "Janpanese", "simpChinese"};
        GetLanguageSettings().m_strLanguage = kNames[nId - cmd::ID_LANGUAGE_ENGLISH];
        ui::ShowMessageBox(this, {LoadLangString(IDS_RESTART_FOR_LANGUAGE), kProductName, ui::BoxIcon::Information});
        return true;
    }
    case cmd::ID_HELP_CONTENTS:
    case cmd::ID_HELP_INDEX: OpenLocalFile(GetExeFilePath() / TheApp().GetHelpFileName()); return true;
    case cmd::ID_HELP_START: OpenLocalFile(GetExeFilePath() / "help" / "start.htm"); return true;
    case cmd::ID_VIEW_EXPLORE_BAR: PostCommand(m_pages[0], nId); return true;
    case cmd::ID_HELP_WEBSITE: OpenWebAddress(kWebsiteAddress); return true;
    case cmd::ID_HELP_TEMPLATES: OpenWebAddress(kMenuTemplatesAddress); return true;
    case cmd::ID_MAKER_PAGE_1: OpenWebAddress(kMakerPageAddress1); return true;
    case cmd::ID_MAKER_PAGE_2: OpenWebAddress(kMakerPageAddress2); return true;
    case cmd::ID_NEW_ALBUM_EDITOR:
        SwitchStep(0);
        PostCommand(FindOrganizeChild(IDD_ALBUM_EDITOR), cmd::ID_ALBUM_EDITOR_NEW_ALBUM);
        return true;
    case cmd::ID_PHOTO_PAGE_COMMAND:
        SwitchStep(0);
        if (QWidget* pPhotoPage = FindOrganizeChild(IDD_PHOTO_PAGE))
            ui::SendMessage(pPhotoPage, ui::WM_COMMAND, static_cast<WPARAM>(nId), 0);
        return true;
    case cmd::ID_NOTHING: return true;
    default: return false;
    }
}

// An index with no profile group changes nothing. Otherwise the same steps as a selector choice
// are taken, and the burn step is shown.
void CLumivaneDlg::SelectOutputType(_EmOutputType type, int nGroupIndex)
{
    if (type == _EmOutputType::VideoFile) {
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(nGroupIndex);
        if (!pGroup)
            return;
        manager.Set_pActiveProfileGroup(pGroup);
    } else {
        Project().SetOutputDiscFormat(static_cast<int>(type));
    }
    CDVDProject::SetEmOutputType(type);
    UpdateStatus();
    NotifyOutputTypeChosen();
    SwitchStep(2);
}

// The value goes to both the project's TV options and the application settings, which are saved at
// once. With bMark, every encode is marked dirty.
void CLumivaneDlg::SetProjectTVAspect(int nValue, bool bMark)
{
    CDVDProject& project = Project();
    project.GetOptionsData()->optTVData.nCorrection = nValue;
    if (bMark)
        project.SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_tvOptions.nCorrection = nValue;
    general.SaveCorrection();
    // The previews and the TV options page pick up the change; other windows ignore the message.
    ui::SendMessageToDescendants(this, WM_TV_ASPECT_CHANGED, 0, 0);
}

// An unchanged mode returns before anything is marked dirty. wParam 1 tells receivers of
// WM_TV_ASPECT_CHANGED that the scale mode changed rather than the aspect.
void CLumivaneDlg::SetProjectPhotoScaleMode(int nMode)
{
    CDVDProject& project = Project();
    if (project.Get_nPhotoScaleMode() == nMode)
        return;
    project.Set_nPhotoScaleMode(nMode);
    project.SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_tvOptions.nPhotoScaleMode = nMode;
    general.SavePhotoScaleMode();
    ui::SendMessageToDescendants(this, WM_TV_ASPECT_CHANGED, 1, 0);
}

// Turns automatic language off; nIndex must be within m_languages, which OnOtherCommand checks
// before calling.
void CLumivaneDlg::OnSelectLanguage(int nIndex)
{
    const CWaitCursor wait;
    CLanguageSettings& language = GetLanguageSettings();
    language.m_bLanguageAuto = 0;
    language.m_strLangIniFile = m_languages[nIndex].strFile;
    AnnounceLanguageChange();
}

// When the system language has no language file, its id is 0 or the name found is empty, and the
// previous language file is kept.
void CLumivaneDlg::OnAutoLanguage()
{
    const CWaitCursor wait;
    CLanguageSettings& language = GetLanguageSettings();
    language.m_bLanguageAuto = 1;
    const std::string strFile = GetLanguageFileForLangId(SystemLanguageId());
    if (!strFile.empty())
        language.m_strLangIniFile = strFile;
    AnnounceLanguageChange();
}

// The window rebuilds its own texts first; the descendants are told afterwards.
void CLumivaneDlg::AnnounceLanguageChange()
{
    OnLanguageChanged();
    ui::SendMessageToDescendants(this, WM_LANGUAGE_CHANGED, 0, 0);
}
