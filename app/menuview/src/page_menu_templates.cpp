// The choose-menu page's side of the template catalogue: finding the templates, loading the project's
// menu, and switching templates when the user picks one or a project is opened.
#include "menuview/page_menu.h"

#include "menu_widgets.h"

#include "menuview/menu_data_progress.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_music_page.h"
#include "menuview/menu_preview_static.h"
#include "menuview/menu_template_list.h"
#include "menuview/menu_template_list_box.h"
#include "menuview/menu_text_page.h"

#include "ui/message_event.h"

#include "shellcore/shell_globals.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns an uppercased copy, one byte at a time, so that file names and extensions can be
// compared without regard to case; the cast to unsigned char keeps std::toupper defined for bytes
// above 127.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Accepts both separators; an empty string counts as not ending in one.
bool EndsWithSeparator(const std::string& strFolder)
{
    return !strFolder.empty() && (strFolder.back() == '/' || strFolder.back() == '\\');
}

// The folder's "*.xml" files by name, so that discovery lists them in the same order on every run.
std::vector<fs::path> TemplateFiles(const std::string& strFolder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads end the loop at the first failure instead of throwing, so a missing
    // or unreadable folder just gives an empty or partial list.
    for (fs::directory_iterator it(strFolder, error), end; !error && it != end; it.increment(error)) {
        // The extension is compared uppercased, so "menu.Xml" and "MENU.XML" both count as
        // templates.
        if (it->is_regular_file(error) && Upper(it->path().extension().string()) == ".XML")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Scans the folders read for bAdmin 0 and then 1, then the executable's own template folder. It
// selects the project's template in the list, or falls back to the default one, and points
// g_DVDMenu at the folder that holds the project's template. Returns -1 only for a null page,
// otherwise 0.
int DiscoverMenuTemplates(CPageMenu* pPage)
{
    if (pPage == nullptr)
        return -1;
    int nCurrent = -1;
    int nDefault = -1;
    // Stays the executable's template folder unless ScanTemplateFolder finds the project's
    // template somewhere else and overwrites it.
    std::string strBasePath = CDVDProject::GetExeFilePath() + "/template";
    std::vector<std::string> seenFolders;
    std::vector<std::string> seenNames;
    for (int bAdmin : {0, 1}) {
        for (const std::string& strFolder : ReadTemplateFolderValues(bAdmin)) {
            // Folders are compared as exact strings, so "D:/t" and "D:/t/" are both scanned;
            // seenNames still keeps their files from being added twice.
            if (std::find(seenFolders.begin(), seenFolders.end(), strFolder) != seenFolders.end())
                continue;
            seenFolders.push_back(strFolder);
            pPage->ScanTemplateFolder(strFolder, nCurrent, nDefault, seenNames, strBasePath);
        }
    }
    // Scanned last, so a file with the same name in a configured folder hides the built-in one.
    pPage->ScanTemplateFolder(CDVDProject::GetExeFilePath() + "/template/", nCurrent, nDefault, seenNames, strBasePath);

    CMenuTemplateListBox* pList = pPage->GetTemplateList();
    // While the page is closing no selection is made, but the base path is still set and the
    // templates are still marked loaded.
    if (!pPage->IsClosing()) {
        if (nCurrent >= 0 && nCurrent < pList->count()) {
            pList->SetCurSel(nCurrent);
        } else if (nDefault >= 0 && nDefault < pList->count()) {
            pList->SetCurSel(nDefault);
            pPage->GetProject()->SetMenuTemplateName(GetDefaultMenuTemplateName());
        }
    }
    g_DVDMenu.SetBasePath(strBasePath);
    pPage->SetTemplatesLoaded();
    return 0;
}

void CPageMenu::FillTemplateList()
{
    DiscoverMenuTemplates(this);
    TheLog().WriteFormat("DVD Menu Template Count: %d", m_pList->count());
}

// Returns false when the page starts closing mid-scan. nCurrent and strBasePath follow the file
// matching the project's template name, and nDefault keeps the first file matching the default
// name across all scans.
bool CPageMenu::ScanTemplateFolder(const std::string& strFolderIn, int& nCurrent, int& nDefault,
                                   std::vector<std::string>& seenNames, std::string& strBasePath)
{
    // Ensures exactly one trailing separator so the substr below strips it, e.g. "D:/menus"
    // becomes "D:/menus/" and then the base path "D:/menus".
    const std::string strFolder = EndsWithSeparator(strFolderIn) ? strFolderIn : strFolderIn + "/";
    for (const fs::path& file : TemplateFiles(strFolder)) {
        if (m_bClosing)
            return false;
        const std::string strName = file.filename().string();
        // The name is recorded before the file is read, so a file that fails to parse still hides
        // later files of the same name.
        if (std::find(seenNames.begin(), seenNames.end(), Upper(strName)) != seenNames.end())
            continue;
        seenNames.push_back(Upper(strName));

        std::unique_ptr<MenuTemplateRecord> pRecord = ReadMenuTemplateRecord(file.string());
        if (!pRecord)
            continue;
        // g_MenuTemplateList owns the record while the list box only gets its pointer, so the
        // record must stay in the global list for as long as the box shows it.
        g_MenuTemplateList.push_back(std::move(pRecord));
        const int nIndex = m_pList->AddTemplate(g_MenuTemplateList.back().get());

        if (EqualsNoCase(strName, m_pProject->GetMenuTemplateName())) {
            strBasePath = strFolder.substr(0, strFolder.size() - 1);
            nCurrent = nIndex;
        }
        if (nDefault < 0 && EqualsNoCase(strName, GetDefaultMenuTemplateName()))
            nDefault = nIndex;
    }
    return true;
}

// An empty path means the project's template in the executable's template folder. The XML file and
// project are set and the status reset before ParseMenu; the wait cursor and progress popup last
// until the parse returns.
void CPageMenu::LoadMenuTemplate(const std::string& strPathIn)
{
    const std::string strPath = strPathIn.empty()
                                    ? CDVDProject::GetExeFilePath() + "/template/" + m_pProject->GetMenuTemplateName()
                                    : strPathIn;
    const WaitCursor wait;
    g_DVDMenu.SetTemplateXMLFile(strPath);
    g_DVDMenu.SetProject(m_pProject);
    g_DVDMenu.SetStatus(0);
    const CMenuDataProgress progress;
    g_DVDMenu.ParseMenu(0);
}

// The text-place resets below run even when the selection turns out to be the template already
// loaded.
void CPageMenu::OnTemplateSelChange()
{
    const int nIndex = m_pList->GetCurSel();
    if (nIndex < 0)
        return;
    // The new template's own text places apply.
    m_pProject->GetTitleFont().bInitialized = 0;
    const CDVDAlbumArray& albums = m_pProject->GetDVDAlbumArray();
    for (int i = 0; i < albums.GetCount(); ++i)
        albums[i]->GetAlbumMenuFont().bInitialized = 0;

    const MenuTemplateRecord* pRecord = m_pList->GetRecord(nIndex);
    // Reselecting the loaded template, compared case-insensitively, changes nothing else.
    if (pRecord == nullptr || EqualsNoCase(pRecord->szXmlPath, g_DVDMenu.GetXMLFile()))
        return;
    {
        const WaitCursor wait;
        m_pPreview->ClearSelection();
        if (m_pTextPage)
            m_pTextPage->RefreshFromSelection();
        // The preview is stopped before the template under it is swapped.
        OnPreviewCommand(kPreviewStop);
        g_DVDMenu.SetBasePath(TemplateFolder(pRecord->szXmlPath));
        g_DVDMenu.SetProject(m_pProject);
        {
            const CMenuDataProgress progress;
            g_DVDMenu.ChangeTemplate(pRecord->szXmlPath);
        }
        if (m_pMusicPage)
            m_pMusicPage->Refresh();
        m_pProject->SetMenuTemplateName(TemplateFileName(pRecord->szXmlPath));
        EnableStoppedButtons();
    }
    // Repainting happens after the wait cursor is gone.
    m_pPreview->update();
    update();
}

// Looks up the project's template in the list, falls back to the default template when it is
// missing, and loads whichever was found.
void CPageMenu::OnProjectChanged()
{
    OnPreviewCommand(kPreviewStop);
    const std::string strDefault = GetDefaultMenuTemplateName();
    const std::string strWanted = m_pProject->GetMenuTemplateName();
    int nDefault = -1;
    // Keeps the last name compared, only for the error log.
    std::string strLastCompared;
    const MenuTemplateRecord* pFound = nullptr;
    // The loop stops at the first match, so nDefault may stay unset then, but it is only needed
    // when nothing matched and the whole list was searched.
    for (int i = 0; i < m_pList->count() && pFound == nullptr; ++i) {
        const MenuTemplateRecord* pRecord = m_pList->GetRecord(i);
        if (pRecord == nullptr)
            continue;
        strLastCompared = TemplateFileName(pRecord->szXmlPath);
        if (nDefault < 0 && EqualsNoCase(strLastCompared, strDefault))
            nDefault = i;
        if (EqualsNoCase(strLastCompared, strWanted)) {
            m_pList->SetCurSel(i);
            pFound = pRecord;
        }
    }
    if (pFound == nullptr) {
        TheLog().WriteError("Can not found DVD Menu Template: %s", strWanted.c_str());
        if (nDefault < 0) {
            TheLog().WriteError("Can not found default DVD Menu Template: %s, Last Template: %s", strDefault.c_str(),
                                strLastCompared.c_str());
        } else {
            m_pList->SetCurSel(nDefault);
            pFound = m_pList->GetRecord(nDefault);
            m_pProject->SetMenuTemplateName(TemplateFileName(pFound->szXmlPath));
        }
    }
    // If neither template is found, g_DVDMenu keeps its previous template, yet the project data
    // change is still reported and the pages are notified.
    if (pFound != nullptr) {
        m_pPreview->ClearSelection();
        g_DVDMenu.SetBasePath(TemplateFolder(pFound->szXmlPath));
        LoadMenuTemplate(pFound->szXmlPath);
    }
    g_DVDMenu.ProjectDataChanged();
    // The notice is posted, so each option page handles it after this method returns.
    for (QWidget* pPage : OptionPages()) {
        if (pPage)
            ui::PostMessage(pPage, WM_PROJECT_LOADED, 0, 0);
    }
    update();
}
