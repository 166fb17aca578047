// A menu build that takes long shows the main window's progress popup with "Init DVD Menu Data..."
// until the build reports its end; a quick one shows nothing. A build asked for while the popup
// handles messages waits until the build under way is done.
#include "menu_view_fixture.h"

#include "menuview/menu_data_progress.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_preview_static.h"
#include "menuview/menu_template_list_box.h"
#include "menuview/page_menu.h"

#include "program/program_pages.h"
#include "shell/lumivane_dlg.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"

#include "testsupport/file_bytes.h"

#include <QEvent>

#include <chrono>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The titles of the windows shown while it lives.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    std::vector<std::string> m_titles;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::Show && pWidget && pWidget->isWindow())
            m_titles.push_back(pWidget->windowTitle().toStdString());
        return false;
    }
};

// Feeds text into a FIFO once a reader has opened it, after a pause: whoever reads the FIFO waits that
// long. The reader is known to be waiting when whileWaiting runs. Gives up when nobody opens the FIFO
// within ten seconds.
void FeedFifoLater(const fs::path& fifo, const std::string& text, std::chrono::milliseconds pause,
                   const std::function<void()>& whileWaiting)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int fd = -1;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (fd < 0)
        return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    whileWaiting();
    std::this_thread::sleep_for(pause);
    for (size_t nDone = 0; nDone < text.size();) {
        const ssize_t n = ::write(fd, text.data() + nDone, text.size() - nDone);
        if (n <= 0)
            break;
        nDone += size_t(n);
    }
    ::close(fd);
}

class MenuDataProgressTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        m_project.Put_strTempFilePathBase((m_scratch / "work").string());
        menutest::AddAlbums(m_project, 2);
        // A plain template and one whose background prepares pictures, which the build reports.
        const fs::path folder = m_scratch / "templates";
        fs::rename(menutest::WriteTemplate(folder), folder / "plain.xml");
        menutest::TemplateOptions options;
        options.strStyle = "image_with_effect";
        const fs::path prepared = menutest::WriteTemplate(folder, options);
        m_strPreparedXml = testsupport::ReadText(prepared);
        m_strPreparedXml.replace(m_strPreparedXml.find("<music_src>"), 0,
                                 "<image_effect format=\"jpg\"><format_jpg thumbnail_width=\"80\" "
                                 "thumbnail_height=\"60\" thumbnail_count=\"2\"/>photos.xml</image_effect>");
        m_prepared = folder / "prepared.xml";
        fs::remove(prepared);
        testsupport::WriteText(m_prepared, m_strPreparedXml);

        CXKRegistry registry(0, 0, 0, 1);
        ASSERT_EQ(registry.CreateKey("Software\\Brevanta\\Common\\DVDMenuTemplate"), 1);
        ASSERT_EQ(registry.Write("DVDMenuTemplatePath1", folder.string()), 1);
        m_project.SetMenuTemplateName("plain.xml");
        m_page.OnInitDialog();
        GetUIContext().m_pMainWindow = &m_mainWindow;
        RegisterProjectProgressSwitch(SwitchMainWindowProgress);
    }

    void TearDown() override
    {
        RegisterProjectProgressSwitch({});
        GetUIContext().m_pMainWindow = nullptr;
    }

    void Choose(const fs::path& xml)
    {
        CMenuTemplateListBox* pList = m_page.GetTemplateList();
        for (int i = 0; i < pList->count(); ++i)
            if (pList->GetRecord(i)->szXmlPath == xml.string())
                pList->setCurrentRow(i);
    }

    CLumivaneDlg m_mainWindow;
    CPageMenu m_page{&m_project, nullptr, nullptr};
    fs::path m_prepared;
    std::string m_strPreparedXml;
};

TEST_F(MenuDataProgressTest, ALongBuildShowsTheInitPopupUntilItsEndAndAQuickOneNothing)
{
    const ShownWindows shown;
    Choose(m_prepared);
    ASSERT_EQ(g_DVDMenu.GetXMLFile(), m_prepared.string());
    EXPECT_TRUE(shown.m_titles.empty()) << "a build within the delay shows nothing";
    Choose(m_scratch / "templates" / "plain.xml");

    // The template file now keeps its reader waiting: the build outlasts the popup's delay.
    fs::remove(m_prepared);
    ASSERT_EQ(::mkfifo(m_prepared.c_str(), 0600), 0);
    // A build asked for meanwhile waits for the popup to handle it; it must not run inside this one.
    CMenuPreviewStatic* pPreview = m_page.GetPreviewStatic();
    const HWND hPreview = ui::WindowHandle(pPreview);
    std::thread feeder(FeedFifoLater, m_prepared, m_strPreparedXml, std::chrono::milliseconds(700),
                       [hPreview] { ::PostMessage(hPreview, WM_PAGE_SHOWN, 1, 0); });
    Choose(m_prepared);
    feeder.join();

    ASSERT_TRUE(g_DVDMenu.IsParsed());
    ASSERT_EQ(shown.m_titles.size(), 1u);
    EXPECT_EQ(shown.m_titles[0].rfind("Init DVD Menu Data...", 0), 0u) << shown.m_titles[0];
    EXPECT_EQ(m_mainWindow.GetProgressPopup(), nullptr) << "the popup goes at the build's end";
    EXPECT_EQ(CDVDProject::g_m_readwrite_callback, nullptr) << "the main window's progress is disarmed";

    // The build that waited runs now, after the template change: the page's objects are made anew.
    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    const CPoint place = pTitle->GetTextPosition();
    pTitle->SetTextPosition(place.x + 50, place.y);
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts<CMenuTitleText>().at(0)->GetTextPosition().x, place.x);
}

} // namespace
