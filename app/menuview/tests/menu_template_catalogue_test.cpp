/*
 * Tests for the menu page's template catalogue. OnInitDialog scans the folders named by
 * DVDMenuTemplatePath values in the registry, each XML becomes a record in the template list, and
 * the project's template name picks which one g_DVDMenu loads, with the default template as the
 * fallback. The fixture sets the project's template to none.xml, so nothing matches unless a test
 * sets a name, and it opens a log in the scratch folder that tests read back. The page is built as
 * a member before SetUp, so each test writes its registry values before calling OnInitDialog.
 * Further tests cover the preview rectangle, the cutting of long record texts and destroying a
 * page that never scanned.
 */
#include "menu_view_fixture.h"

#include "menuview/menu_template_list_box.h"
#include "menuview/page_menu.h"

#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"

#include "core/log.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class MenuTemplateCatalogueTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        menutest::AddAlbums(m_project, 2);
        m_project.SetMenuTemplateName("none.xml");
        ASSERT_TRUE(TheLog().Open(m_scratch / "jyx.log"));
    }
    void TearDown() override { TheLog().Close(); }

    // A copy of the fixture template named file in the folder, displayed as name.
    fs::path AddTemplate(const fs::path& folder, const std::string& file, const std::string& name)
    {
        // Writes the fixture template into the folder, then rewrites it under the wanted file name
        // with its display name swapped in.
        const fs::path xml = menutest::WriteTemplate(folder);
        std::stringstream text;
        text << std::ifstream(xml).rdbuf();
        std::string strXml = text.str();
        // 9 is the length of "Test menu". If the fixture template lacked that text, find would
        // give npos and replace would throw std::out_of_range.
        strXml.replace(strXml.find("Test menu"), 9, name);
        fs::remove(xml);
        std::ofstream(folder / file) << strXml;
        return folder / file;
    }

    // ASSERT_EQ inside a void helper returns only from the helper, so the test goes on after a
    // failed write.
    static void SetFolderValue(int bAdmin, int n, const fs::path& folder)
    {
        CXKRegistry registry(bAdmin, 0, 0, 1);
        ASSERT_EQ(registry.CreateKey("Software\\Brevanta\\Common\\DVDMenuTemplate"), 1);
        ASSERT_EQ(registry.Write("DVDMenuTemplatePath" + std::to_string(n), folder.string()), 1);
    }

    // Display names of the listed records, in list order.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_page.GetTemplateList()->count(); ++i)
            names.push_back(m_page.GetTemplateList()->GetRecord(i)->szMenuName);
        return names;
    }

    std::string Log() const
    {
        std::stringstream text;
        text << std::ifstream(m_scratch / "jyx.log").rdbuf();
        return text.str();
    }

    // Built with the fixture, before SetUp; nothing is scanned until a test calls OnInitDialog.
    CPageMenu m_page{&m_project, nullptr, nullptr};
};

TEST_F(MenuTemplateCatalogueTest, FoldersAreScannedOnceAndTheFirstFileOfANameWins)
{
    const fs::path a = m_scratch / "a";
    const fs::path b = m_scratch / "b";
    AddTemplate(a, "alpha.xml", "Alpha");
    AddTemplate(a, "shared.xml", "Shared from A");
    AddTemplate(b, "beta.xml", "Beta");
    AddTemplate(b, "SHARED.xml", "Shared from B");
    // Two values name folder a and one admin value names b. Folder a is scanned once, and
    // SHARED.xml in b loses to shared.xml in a because file names compare without case, which
    // leaves three templates.
    SetFolderValue(0, 8, a);
    SetFolderValue(0, 3, a);
    SetFolderValue(1, 5, b);

    m_page.OnInitDialog();

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Shared from A", "Beta"}));
    EXPECT_NE(Log().find("DVD Menu Template Count: 3"), std::string::npos);
}

TEST_F(MenuTemplateCatalogueTest, TheProjectsTemplateInAKeyStoreFolderIsTheOneLoaded)
{
    const fs::path a = m_scratch / "a";
    const fs::path xml = AddTemplate(a, "chosen.xml", "Chosen");
    AddTemplate(m_scratch / "d", GetDefaultMenuTemplateName(), "Default");
    SetFolderValue(0, 2, m_scratch / "d");
    SetFolderValue(0, 1, a);
    // An upper-case name: the match with chosen.xml is made without regard to case.
    m_project.SetMenuTemplateName("CHOSEN.XML");

    m_page.OnInitDialog();

    EXPECT_EQ(m_page.GetTemplateList()->GetCurSel(), 1);
    // The menu's base path is the folder in which the chosen template was found.
    EXPECT_EQ(g_DVDMenu.GetBasePath(), a.string());
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), xml.string());
    EXPECT_TRUE(g_DVDMenu.IsParsed());
}

TEST_F(MenuTemplateCatalogueTest, AnAbsentTemplateGivesTheDefaultWrittenIntoTheProject)
{
    AddTemplate(m_scratch / "a", "other.xml", "Other");
    AddTemplate(m_scratch / "a", GetDefaultMenuTemplateName(), "Default");
    SetFolderValue(0, 1, m_scratch / "a");

    m_page.OnInitDialog();

    EXPECT_EQ(m_page.GetTemplateList()->GetCurSel(), 0); // sorted: the default's name comes first
    // The project's name, absent from every folder, is replaced by the default's name.
    EXPECT_EQ(m_project.GetMenuTemplateName(), GetDefaultMenuTemplateName());
}

TEST_F(MenuTemplateCatalogueTest, ChoosingATemplateClearsTextPlacesAndReloadsOnlyAnotherTemplate)
{
    const fs::path first = AddTemplate(m_scratch / "a", "first.xml", "First");
    const fs::path second = AddTemplate(m_scratch / "a", "second.xml", "Second");
    SetFolderValue(0, 1, m_scratch / "a");
    m_project.SetMenuTemplateName("first.xml");
    m_page.OnInitDialog();
    // Kept to compare by address after the reselection: the same first object means the template
    // was not parsed again.
    const CMenuObject* pBefore = g_DVDMenu.GetObjectPtrList().at(0).get();

    // Marks the title and album 1 as having stored places, so that clearing them can be seen.
    m_project.GetTitleFont().bInitialized = 1;
    m_project.GetDVDAlbumArray()[1]->GetAlbumMenuFont().bInitialized = 1;
    // Reselecting the current template still clears the stored places of the title and the albums.
    m_page.OnTemplateSelChange();
    EXPECT_EQ(m_project.GetTitleFont().bInitialized, 0);
    EXPECT_EQ(m_project.GetDVDAlbumArray()[1]->GetAlbumMenuFont().bInitialized, 0);
    EXPECT_EQ(g_DVDMenu.GetObjectPtrList().at(0).get(), pBefore);

    m_page.GetTemplateList()->setCurrentRow(1); // as the user picks it
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), second.string());
    EXPECT_EQ(m_project.GetMenuTemplateName(), "second.xml");
}

TEST_F(MenuTemplateCatalogueTest, ProjectRefreshWithAnEmptyListLogsBothLinesAndKeepsTheMenu)
{
    // No folder values are written, so the list is empty, and the project then names a template
    // that no folder has.
    m_page.OnInitDialog();
    const std::string strMenuBefore = g_DVDMenu.GetXMLFile();
    m_project.SetMenuTemplateName("gone.xml");

    m_page.OnProjectChanged();

    // With nothing to fall back to, the loaded menu is kept, and both the missing template and the
    // missing default are logged.
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), strMenuBefore);
    const std::string log = Log();
    EXPECT_NE(log.find("Can not found DVD Menu Template: gone.xml"), std::string::npos);
    EXPECT_NE(
        log.find("Can not found default DVD Menu Template: " + GetDefaultMenuTemplateName() + ", Last Template: "),
        std::string::npos);
}

TEST_F(MenuTemplateCatalogueTest, ProjectRefreshSelectsTheProjectsTemplateAndTheDefaultTemplateIsFound)
{
    AddTemplate(m_scratch / "a", GetDefaultMenuTemplateName(), "Default");
    const fs::path other = AddTemplate(m_scratch / "a", "other.xml", "Other");
    SetFolderValue(0, 1, m_scratch / "a");
    m_page.OnInitDialog();

    m_project.SetMenuTemplateName("other.xml");
    m_page.OnProjectChanged();
    EXPECT_EQ(m_page.GetTemplateList()->GetCurSel(), 1);
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), other.string());

    // Returns 1 when the default is in the list and loads it into g_DVDMenu. Once the list is
    // freed there is nothing to find, and 0 comes back.
    EXPECT_EQ(SelectDefaultMenuTemplate(), 1);
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), (m_scratch / "a" / GetDefaultMenuTemplateName()).string());
    FreeMenuTemplateList();
    EXPECT_EQ(SelectDefaultMenuTemplate(), 0);
}

TEST(MenuTemplateListBoxTest, APreviewShowsWholeAboveItsName)
{
    // The room is 184 by 90 at (8, 8), and each picture is scaled by one factor and placed at its
    // top left. 160x120 scales by 90/120 to 120x90, and 400x100 scales by 184/400 to 184x46;
    // pictures that fit keep their size.
    const QRect room(8, 8, 184, 90);
    const struct {
        QSize picture;
        QRect expected;
    } cases[] = {
        {{120, 90}, {8, 8, 120, 90}},  // fits: natural size
        {{160, 120}, {8, 8, 120, 90}}, // too high: the whole picture, smaller
        {{400, 100}, {8, 8, 184, 46}}, // too wide: likewise
        {{60, 40}, {8, 8, 60, 40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMenuTemplateListBox::PreviewRect(room, c.picture), c.expected) << c.picture.width();
}

TEST(MenuTemplateRecordTest, LongTextsAreCutAtACharacterAndAnUnreadableFileIsListedEmpty)
{
    testsupport::ScratchFolder scratch;
    // 98 ASCII letters then a two-byte letter: the cut may not split it.
    const std::string name = std::string(98, 'n') + "\xC3\xA9" + "tail";
    // 2000 characters is more than kMaxDescription, so the description is cut to exactly that
    // length.
    const std::string description(2000, 'd');
    const fs::path xml = scratch.Write("long.xml", "<template><menu folder=\"f\">" + name + "</menu><description>" +
                                                       description + "</description></template>");
    const auto record = ReadMenuTemplateRecord(xml.string());
    ASSERT_NE(record, nullptr);
    // The cut keeps the 98 letters and drops the two-byte letter whole rather than keeping half of
    // it.
    EXPECT_EQ(record->szMenuName, std::string(98, 'n'));
    EXPECT_EQ(record->szDescription.size(), MenuTemplateRecord::kMaxDescription);
    // No preview image sits next to this XML, so the record holds an invalid image rather than
    // none.
    EXPECT_FALSE(record->pPreviewImage->IsValid());

    // Malformed XML still gives a record, with an empty name.
    const auto broken = ReadMenuTemplateRecord(scratch.Write("broken.xml", "<template><menu").string());
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->szMenuName.empty());
}

TEST_F(MenuTemplateCatalogueTest, ATemplateInAFolderOfAVeryLongPathIsListedAndLoadedWhole)
{
    fs::path folder = m_scratch.Path();
    // Appends 60-character folder names until the path is longer than 300 characters.
    while (folder.string().size() <= 300)
        folder /= std::string(60, 'f');
    const fs::path xml = AddTemplate(folder, "deep.xml", "Deep");
    SetFolderValue(0, 1, folder);
    m_project.SetMenuTemplateName("deep.xml");

    m_page.OnInitDialog();

    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"Deep"}));
    const MenuTemplateRecord* pRecord = m_page.GetTemplateList()->GetRecord(0);
    EXPECT_EQ(pRecord->szXmlPath, xml.string());
    // Previews are looked up in a files subfolder, and the path is stored with a trailing slash.
    EXPECT_EQ(pRecord->szPreviewPath, (folder / "files").string() + "/");
    EXPECT_EQ(g_DVDMenu.GetXMLFile(), xml.string());
    EXPECT_TRUE(g_DVDMenu.IsParsed());
}

// Ends the test program with a failure when the guarded code has not returned within the limit: a
// hang would otherwise hold the whole run.
class HangGuard {
public:
    // The watchdog thread starts in the initializer. m_thread is the last member, so the mutex,
    // the condition and the flag already exist when it starts.
    HangGuard(std::chrono::seconds limit, const char* pszWhat)
        : m_thread([this, limit, pszWhat] {
              std::unique_lock lock(m_mutex);
              // The predicate covers a notify sent before the wait begins and any spurious wakeup;
              // only a timeout with the flag still false ends the program.
              if (!m_returned.wait_for(lock, limit, [this] { return m_bReturned; })) {
                  std::fprintf(stderr, "%s did not return within %lld s\n", pszWhat, (long long)limit.count());
                  // _Exit ends the process at once, running no destructors or atexit handlers, so
                  // a hung main thread cannot block it.
                  std::_Exit(1);
              }
          })
    {}
    // Sets the flag under the lock, then wakes and joins the watchdog. Without the join, the
    // std::thread destructor would call std::terminate.
    ~HangGuard()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_bReturned = true;
        }
        m_returned.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_returned;
    bool m_bReturned = false;
    std::thread m_thread;
};

TEST(CPageMenuLifetimeTest, APageWhoseDiscoveryNeverRanIsDestroyedAtOnce)
{
    CDVDProject project;
    auto page = std::make_unique<CPageMenu>(&project, nullptr, nullptr);
    const HangGuard guard(std::chrono::seconds(10), "destroying a page whose template discovery never ran");
    // The page is reset while the guard lives, so a destructor that blocks for more than 10
    // seconds ends the run with a failure.
    page.reset();
}

} // namespace
