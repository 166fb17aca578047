// The main window's menu bar: built from the id table, translated, completed at run time (the
// "Add Blank Image" popup, the profile groups, the language table) and updated as each popup opens.
#include "shell/lumivane_dlg.h"

#include "shell/command_ids.h"
#include "shell/editor_menu.h"
#include "shell/lumivane_app.h"
#include "shell/main_menu.h"
#include "shell/menu_toolbar.h"
#include "shell/main_window_messages.h"
#include "shell/organize_page.h"
#include "shell/step_pages.h"
#include "shell/tool_dialogs.h"

#include "shellcore/localization.h"
#include "shellcore/settings_object.h"
#include "shellcore/lang_format.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "shelldialogs/web_addresses.h"

#include "korrin/album_image.h"
#include "core/files.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "ui/album_list_box.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/menu_vw.h"
#include "ui/program_bitmap.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <strings.h>
#include <utility>

namespace {

// Control ids passed to ui::FindCtrl below, for the photo list inside the photo page, the album
// list and the album options page under the organize page.
constexpr int IDC_PHOTO_LIST = 1022;
constexpr int IDC_ALBUM_LIST = 1072;
constexpr int IDD_ALBUM_OPTIONS_PAGE = 160;

// Gives the popup of the menu bar's top-level entry at nIndex. It is null when the index is out of
// range or that entry is a plain action without a menu.
QMenu* MenuBarPopup(QMenuBar* pBar, int nIndex)
{
    const QList<QAction*> actions = pBar->actions();
    return nIndex >= 0 && nIndex < actions.size() ? actions[nIndex]->menu() : nullptr;
}

// The action with the command id among the menu's items (not its popups'), or null.
QAction* FindAction(const QMenu* pMenu, int nId)
{
    // Only direct items are searched, and submenu entries are skipped, so an id that sits in a
    // nested popup is not found here.
    for (QAction* pAction : pMenu->actions())
        if (!pAction->menu() && ActionCommandId(pAction) == nId)
            return pAction;
    return nullptr;
}

// The menu's group of a set of one-of choices; the menu draws its items with radio marks.
QActionGroup* RadioGroupOf(QMenu* pMenu, ERadioSet eSet)
{
    // The group is keyed by the set's number, so each menu keeps one group per set, and every
    // later opening of the popup reuses it instead of adding another.
    const QString name = QStringLiteral("radio-set-%1").arg(static_cast<int>(eSet));
    auto* pGroup = pMenu->findChild<QActionGroup*>(name, Qt::FindDirectChildrenOnly);
    if (!pGroup) {
        pGroup = new QActionGroup(pMenu);
        pGroup->setObjectName(name);
        // The updates decide what is checked; the group only gives the mark its shape.
        pGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return pGroup;
}

// Applies GetCommandUpdate to each direct command item of one popup; popups and items whose
// command id is 0 are left untouched.
void UpdateActions(QMenu* pMenu, const CommandState& state)
{
    for (QAction* pAction : pMenu->actions()) {
        const int nId = ActionCommandId(pAction);
        if (pAction->menu() || nId == 0)
            continue;
        const CommandUpdate update = GetCommandUpdate(nId, state);
        pAction->setEnabled(update.bEnabled);
        pAction->setCheckable(update.bCheckable);
        // The group is joined before the check is set, so checking one item of a set clears any
        // other checked item of that set in this menu.
        if (update.eRadioSet != ERadioSet::None)
            pAction->setActionGroup(RadioGroupOf(pMenu, update.eRadioSet));
        pAction->setChecked(update.bChecked);
        // A checkable item shows its mark, never its picture drawn sunken in the mark's place.
        pAction->setIconVisibleInMenu(!update.bCheckable);
    }
}

} // namespace

// Builds the bar from MainMenuTable, then translates and decorates it and wires each top-level
// popup to UpdateMenu and RouteMenuCommand. The run-time parts are added next, and setMenuBar
// comes last, once the bar is whole.
void CLumivaneDlg::CreateMenuBar()
{
    m_pMenuBar = BuildMenuBar(MainMenuTable(), this);
    LocalizeMenuBar(m_pMenuBar);
    SetMenuIcons(m_pMenuBar, ui::LoadProgramBitmap(kMenuBarToolbarId), kMenuBarIconCommands);
    for (QAction* pPopup : m_pMenuBar->actions()) {
        QMenu* pMenu = pPopup->menu();
        // Each popup is refreshed just before it shows, so its item states follow the current
        // page, selection and project rather than the state at build time.
        connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { UpdateMenu(pMenu); });
        connect(pMenu, &QMenu::triggered, this, [this](QAction* pAction) {
            // Actions whose command id is 0 are not routed.
            if (const int nId = ActionCommandId(pAction))
                RouteMenuCommand(nId);
        });
        // findChildren searches at any depth, so nested submenus also refresh when they open.
        for (QMenu* pSubMenu : pMenu->findChildren<QMenu*>())
            connect(pSubMenu, &QMenu::aboutToShow, this, [this, pSubMenu] { UpdateMenu(pSubMenu); });
    }
    // The accelerators: Ctrl+N, Ctrl+O and Ctrl+S.
    QMenu* pFile = MenuBarPopup(m_pMenuBar, kFileMenu);
    // Only the File popup's direct items are searched; a missing item simply gets no shortcut.
    for (const auto& [nId, key] :
         {std::pair{cmd::ID_FILE_NEW, QKeySequence::New}, std::pair{cmd::ID_FILE_OPEN, QKeySequence::Open},
          std::pair{cmd::ID_FILE_SAVE, QKeySequence::Save}})
        if (QAction* pAction = FindAction(pFile, nId))
            pAction->setShortcut(key);
    QMenu* pHelp = MenuBarPopup(m_pMenuBar, kHelpMenu);
    // The Website and About texts come from language strings whose placeholder is filled with the
    // product name.
    if (QAction* pWebsite = FindAction(pHelp, cmd::ID_HELP_WEBSITE))
        pWebsite->setText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_WEBSITE_MENU), {kProductName})));
    if (QAction* pAbout = FindAction(pHelp, cmd::ID_HELP_ABOUT))
        pAbout->setText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_ABOUT_MENU), {kProductName})));
    BuildLanguageTable();
    BuildBlankImageMenu();
    BuildProfileGroupMenu();
    // Removal goes by position in the View popup, so it depends on the layout that MainMenuTable
    // produces.
    RemoveLanguageMenu();
    setMenuBar(m_pMenuBar);
}

void CLumivaneDlg::BuildLanguageTable()
{
    m_languages.clear();
    // The table always holds exactly one entry, English, with its help file under the executable's
    // Help folder; the About dialog receives the file names taken from here.
    m_languages.push_back({0, "lang_eng.ini", "English", (GetExeFilePath() / "Help" / "lang_eng.chm").string()});
}

void CLumivaneDlg::BuildBlankImageMenu()
{
    QMenu* pOrganize = MenuBarPopup(m_pMenuBar, kOrganizeMenu);
    CMenuVW* pBlankImage = ::BuildBlankImageMenu(pOrganize);
    const QList<QAction*> items = pOrganize->actions();
    // The popup goes in as the Organize popup's second entry; with fewer than two items,
    // insertMenu gets null and appends it at the end.
    pOrganize->insertMenu(items.size() > 1 ? items[1] : nullptr, pBlankImage);
    m_pBlankImageMenu = pBlankImage;
    // The same popup is handed to the organize page only when page 0 is a CPageEditorNew.
    if (auto* pOrganizePage = dynamic_cast<CPageEditorNew*>(m_pages[0]))
        pOrganizePage->InsertBlankImageMenu(pBlankImage);
}

void CLumivaneDlg::BuildProfileGroupMenu()
{
    QMenu* pCreate = MenuBarPopup(m_pMenuBar, kCreateMenu);
    const std::string strPrefix = LoadLangString(IDS_CREATE);
    const bool bJapanese = strcasecmp(GetLanguageSettings().m_strLangIniFile.c_str(), "lang_jpn.ini") == 0;
    const CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i) {
        const CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(i);
        const std::string strDesc = pGroup->Get_strGroupDesc();
        // Japanese puts the prefix after the description with no space. Other languages read
        // prefix, space, description: for example "Create" and "DVD" give "Create DVD".
        const std::string strText = bJapanese ? strDesc + strPrefix : strPrefix + " " + strDesc;
        // The command id is offset by the group's own ID, not by its position i, so
        // ID_PROFILE_GROUP_FIRST plus 3 means group ID 3 wherever that group sits in the array.
        SetActionCommandId(pCreate->addAction(QString::fromStdString(strText)),
                           cmd::ID_PROFILE_GROUP_FIRST + pGroup->Get_nID());
    }
}

void CLumivaneDlg::RemoveLanguageMenu()
{
    // The separator before the "Language" popup and the popup itself: only one language ships.
    QMenu* pView = MenuBarPopup(m_pMenuBar, kViewMenu);
    // The list is read again on each pass because removing index 12 moves the next item into that
    // slot, so two passes take two consecutive items; with 12 or fewer items nothing is removed.
    for (int i = 0; i < 2; ++i) {
        const QList<QAction*> actions = pView->actions();
        if (actions.size() > 12)
            pView->removeAction(actions[12]);
    }
}

void CLumivaneDlg::UpdateMenu(QMenu* pMenu)
{
    // The recent-file popup is recognized by its first command. The app refills it before the
    // generic update, so the refilled items also get their states.
    if (FirstCommandOfPopup(pMenu) == cmd::ID_RESET_RECENT_FILES)
        TheApp().OnUpdateRecentFileMenu(pMenu);
    UpdateActions(pMenu, GatherCommandState());
    if (QAction* pToggle = FindAction(pMenu, cmd::ID_VIEW_EXPLORE_BAR))
        if (const auto* pOrganize = dynamic_cast<const CPageEditorNew*>(m_pages[0]))
            pToggle->setText(QString::fromStdString(pOrganize->GetToggleExploreBarText()));
    // The photo page updates the items of its own commands.
    if (QWidget* pPhotoPage = FindOrganizeChild(IDD_PHOTO_PAGE)) {
        const QWidget* pParent = pMenu->parentWidget();
        // Finds the popup's position among its parent's actions, or -1 when it has no parent
        // widget or is not found there. It is sent together with the menu pointer as wParam.
        const int nIndex = pParent ? static_cast<int>(pParent->actions().indexOf(pMenu->menuAction())) : -1;
        ui::SendMessage(pPhotoPage, ui::WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pMenu), nIndex);
    }
}

QWidget* CLumivaneDlg::FindOrganizeChild(int nCtrlId) const
{
    // Null when page 0 does not exist, as well as when the control is not found.
    return m_pages[0] ? ui::FindCtrl(m_pages[0], nCtrlId) : nullptr;
}

QWidget* CLumivaneDlg::BurnView() const
{
    // Falls back to page 2 itself when it has no burn view child; null only when page 2 is
    // missing.
    QWidget* pView = m_pages[2] ? ui::FindCtrl(m_pages[2], IDD_BURN_VIEW) : nullptr;
    return pView ? pView : m_pages[2];
}

// Fields whose controls or data are absent keep CommandState's defaults.
CommandState CLumivaneDlg::GatherCommandState() const
{
    CommandState state;
    if (const QWidget* pPhotoPage = FindOrganizeChild(IDD_PHOTO_PAGE)) {
        state.bPhotoPageVisible = pPhotoPage->isVisible();
        if (const auto* pList = qobject_cast<const QTreeWidget*>(ui::FindCtrl(pPhotoPage, IDC_PHOTO_LIST))) {
            state.nPhotoItems = pList->topLevelItemCount();
            state.nPhotoSelected = static_cast<int>(pList->selectedItems().size());
        }
    }
    state.bOrganizePageVisible = m_pages[0] && m_pages[0]->isVisible();
    if (const auto* pAlbums = dynamic_cast<const CMyListBoxA*>(FindOrganizeChild(IDC_ALBUM_LIST))) {
        const QList<QListWidgetItem*> selected = pAlbums->selectedItems();
        // Only the first selected album counts; an empty selection gives no album.
        const CDVDAlbumBase* pAlbum = selected.isEmpty() ? nullptr : pAlbums->GetAlbum(pAlbums->row(selected.front()));
        state.bAlbumSelected = pAlbum != nullptr;
        // The preview and active-photo flags are set only for image albums; other albums leave
        // them at their defaults.
        if (const auto* pPhotos = dynamic_cast<const CDVDAlbumImage*>(pAlbum)) {
            state.bAlbumPreviewable = pPhotos->GetDVDImageCount() > 0;
            state.bAlbumHasActivePhoto = pPhotos->Get_pActiveDVDImage() != nullptr;
        }
    }
    if (const QWidget* pOptions = FindOrganizeChild(IDD_ALBUM_OPTIONS_PAGE))
        state.bOptionsPageVisible = pOptions->isVisible();

    CDVDProject& project = Project();
    state.nStep = GetCurrentStep();
    state.nTVAspect = project.GetTVCorrection();
    state.nPhotoScaleMode = project.Get_nPhotoScaleMode();
    state.outputType = CDVDProject::GetEmOutputType();
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    state.nGroupCount = manager.Get_nProfileGroupCount();
    // The active group's index is found by pointer comparison. If no group is active, or the
    // active one is not in the array, nActiveGroupIndex keeps its default.
    if (const CAVOutputProfileGroup* pActive = manager.Get_pActiveProfileGroup())
        for (int i = 0; i < state.nGroupCount; ++i)
            if (manager.Get_pProfileGroupArray(i) == pActive)
                state.nActiveGroupIndex = i;
    const CLanguageSettings& language = GetLanguageSettings();
    state.strLangIniFile = language.m_strLangIniFile;
    state.strLanguage = language.m_strLanguage;
    if (!m_languages.empty())
        state.strLanguageEntryFile = m_languages.front().strFile;
    state.nRecentFiles = TheApp().GetRecentFileList().GetSize();
    state.bAudioCDRipper = HasToolDialog(cmd::ID_AUDIO_CD_RIPPER);
    state.bSoundRecorder = HasToolDialog(cmd::ID_SOUND_RECORDER);
    ProvideCommandState(state);
    return state;
}
