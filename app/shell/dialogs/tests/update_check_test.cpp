/*
 * Tests the update check: parsing the fetched version file, comparing it with the program's own
 * version, and reporting through a notification window that gets one message per check. A local
 * HTTP fixture serves each reply, and the fetched file is written into the application's temporary
 * base folder, pointed at the scratch folder. StartUpdateCheck posts its answer later, so Check
 * waits for the first recorded message. The new-version dialog registers itself as the
 * notification window while it lives and shows what it receives.
 */
#include "dialogs_fixture.h"
#include "http_fixture.h"
#include "shelldialogs/new_version_dlg.h"
#include "shelldialogs/update_check.h"
#include "shelldialogs/web_addresses.h"

#include "korrin/dvd_project.h"
#include "shellcore/registry.h"
#include "shellcore/string_table.h"
#include "testsupport/file_bytes.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QFile>
#include <QtTest/QTest>

#include <optional>

namespace {

QByteArray VersionFile(int nVersion, int nBuild)
{
    // Uses the section name the parser accepts, with CRLF line ends like the fixture file.
    return "[Gerneral]\r\nversion=" + QByteArray::number(nVersion) + "\r\nbuild=" + QByteArray::number(nBuild) + "\r\n";
}

void StoreWebAddress(const char* pszName, const std::string& address)
{
    CXKRegistrySP holder;
    // The addresses are read from the General key, so the key must exist before the value is
    // written.
    CXKRegistry* pRegistry = holder.Create(0, 0);
    ASSERT_TRUE(pRegistry->CreateKey("General"));
    ASSERT_TRUE(pRegistry->Write(pszName, address));
}

// A notification window that keeps the answers it gets; the version file goes to the scratch folder.
class UpdateCheckTest : public DialogTest {
protected:
    UpdateCheckTest()
    {
        CDVDProject::g_m_strAppTempPathBase = m_folder.Path().string();
        // Answers arrive as messages posted to this window, recorded here in order.
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) -> LRESULT {
            m_answers.push_back(message);
            return 0;
        });
        SetUpdateNotifyWindow(m_hWnd);
    }
    ~UpdateCheckTest() override
    {
        CDVDProject::g_m_strAppTempPathBase.clear();
        // Unregistered before the window is destroyed so a late answer is not posted to a dead
        // handle.
        SetUpdateNotifyWindow(0);
        DestroyMessageWindow(m_hWnd);
    }
    // The answer to one check of the base address.
    std::optional<CMessage> Check(const std::string& base)
    {
        m_answers.clear();
        // Returns false only when the check cannot start; the answer itself comes as a message.
        EXPECT_TRUE(StartUpdateCheck(base));
        // No answer in time is what the caller sees as nullopt.
        static_cast<void>(QTest::qWaitFor([this] { return !m_answers.empty(); }, 10000));
        if (m_answers.empty())
            return std::nullopt;
        return m_answers.front();
    }

    HWND m_hWnd;
    std::vector<CMessage> m_answers;
    HttpFixture m_server;
};

TEST(VersionFile, ParsesOnlyAFileHoldingBothKeys)
{
    QFile fixture(SHELL_DIALOGS_FIXTURES "/version.ini");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(ParseVersionFile(fixture.readAll().toStdString()), (VersionNumbers{138, 1200}));
    // Section and key names match regardless of case, spaces and quotes around the value are
    // accepted, and the first of two build keys wins, giving 205/7.
    EXPECT_EQ(ParseVersionFile("[gerneral]\nVERSION = \"205\"\nbuild=7\nbuild=9"), (VersionNumbers{205, 7}));
    // Rejected: empty text, an HTML page, a missing build, a section spelt [General], and a
    // version that is not an integer.
    for (const char* pszText : {"", "<html><body>Not here</body></html>", "[Gerneral]\nversion=138\n",
                                "[General]\nversion=138\nbuild=1\n", "[Gerneral]\nversion=1.38\nbuild=1\n"})
        EXPECT_EQ(ParseVersionFile(pszText), std::nullopt) << pszText;
    // The program's own version, which every comparison below is made against.
    EXPECT_EQ(GetOwnVersion(), (VersionNumbers{137, 1307}));
}

TEST_F(UpdateCheckTest, NewerMeansAHigherVersionOrAHigherBuild)
{
    struct Case {
        int nVersion, nBuild;
        UINT nAnswer;
    };
    // Against 137/1307: 137/1308 and 138/1200 are newer, and so is 136/1400, since a higher build
    // alone counts; 137/1307 and 136/1307 are the latest.
    for (const Case& c : {Case{137, 1308, WM_NEW_VERSION_FOUND}, Case{138, 1200, WM_NEW_VERSION_FOUND},
                          Case{137, 1307, WM_LATEST_VERSION}, Case{136, 1400, WM_NEW_VERSION_FOUND},
                          Case{136, 1307, WM_LATEST_VERSION}}) {
        m_server.SetReply(200, VersionFile(c.nVersion, c.nBuild));
        const std::optional<CMessage> answer = Check(m_server.BaseAddress());
        ASSERT_TRUE(answer) << c.nVersion << "/" << c.nBuild;
        EXPECT_EQ(answer->nMessage, c.nAnswer) << c.nVersion << "/" << c.nBuild;
        // The answer carries the fetched version in wParam and the build in lParam.
        EXPECT_EQ(answer->wParam, WPARAM(c.nVersion));
        EXPECT_EQ(answer->lParam, LPARAM(c.nBuild));
        // The file fetched stays in the temporary base folder until the next check.
        EXPECT_EQ(testsupport::ReadText(m_folder / "version.ini"), VersionFile(c.nVersion, c.nBuild).toStdString());
    }

    // A folder that cannot take the file fails the check, naming the file.
    CDVDProject::g_m_strAppTempPathBase = (m_folder / "gone").string();
    const std::optional<CMessage> answer = Check(m_server.BaseAddress());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->nMessage, WM_VERSION_CHECK_FAILED);
    EXPECT_NE(answer->payload.find("cannot be written to " + (m_folder / "gone/version.ini").string()),
              std::string::npos)
        << answer->payload;
}

TEST_F(UpdateCheckTest, AnythingButAVersionFileFails)
{
    // Starts with a valid version file but runs past 100 KiB, so only its size can cause the
    // failure.
    QByteArray large = VersionFile(200, 1) + "; " + QByteArray(100 * 1024, 'x') + "\r\n";
    struct Case {
        const char* pszName;
        int nStatus;
        QByteArray body;
    };
    for (const Case& c :
         {Case{"not found", 404, VersionFile(200, 1)}, Case{"an html page", 200, "<html><body>Welcome</body></html>"},
          Case{"empty", 200, ""}, Case{"100 KiB", 200, large}}) {
        m_server.SetReply(c.nStatus, c.body);
        const std::optional<CMessage> answer = Check(m_server.BaseAddress());
        ASSERT_TRUE(answer) << c.pszName;
        EXPECT_EQ(answer->nMessage, WM_VERSION_CHECK_FAILED) << c.pszName;
        EXPECT_TRUE(answer->payload.starts_with("Error while getting version information from Lumivane"))
            << answer->payload;
    }
    std::string strClosed;
    {
        // Listens only long enough to get a free port; closing at the end of the block leaves a
        // port where the connection is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        strClosed = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    }
    const std::optional<CMessage> answer = Check(strClosed);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->nMessage, WM_VERSION_CHECK_FAILED);
    // Plain http elsewhere than on this machine is refused without a request.
    EXPECT_EQ(Check("http://example.invalid")->nMessage, WM_VERSION_CHECK_FAILED);
}

TEST_F(UpdateCheckTest, DialogShowsTheAnswer)
{
    m_server.SetReply(200, VersionFile(205, 1400));
    StoreWebAddress(kUpdateBaseAddress, m_server.BaseAddress());
    StoreWebAddress(kWebsiteAddress, "https://site.test/");
    CNewVersionDlg dlg(true);
    // Constructing the dialog registers it as the notification window and starts the check.
    EXPECT_EQ(GetUpdateNotifyWindow(), ui::WindowHandle(&dlg));
    EXPECT_TRUE(dlg.GetMessage().contains("Checking new version of Lumivane online"));
    EXPECT_EQ(dlg.windowTitle(), "Check For New Version of Lumivane");
    EXPECT_TRUE(ui::FindCtrl(&dlg, CNewVersionDlg::IDC_LINK)->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetMessage().contains("Version:"); }, 10000));
    // Version 205 is shown as 2.5, and the website link appears only once the result is shown.
    EXPECT_TRUE(dlg.GetMessage().contains("Version:2.5\nBuild:1400")) << dlg.GetMessage().toStdString();
    EXPECT_FALSE(ui::FindCtrl(&dlg, CNewVersionDlg::IDC_LINK)->isHidden());
}

TEST_F(UpdateCheckTest, WithoutAnAddressNothingIsAskedAndTheDialogSaysWhereUpdatesComeFrom)
{
    CNewVersionDlg dlg(true);
    // Gives the dialog time to show the message it uses when no address is stored.
    QTest::qWait(50);
    EXPECT_TRUE(dlg.GetMessage().contains("No update address is set")) << dlg.GetMessage().toStdString();
    EXPECT_TRUE(dlg.GetMessage().contains(QString::fromStdString(GetWebHelpPage().string())));
    // Without a site address there is no "Website:" with an empty link, also when a result is shown.
    CNewVersionDlg result(false);
    EXPECT_TRUE(ui::FindCtrl(&result, CNewVersionDlg::IDC_LINK)->isHidden());
    EXPECT_TRUE(ui::FindCtrl(&result, CNewVersionDlg::IDC_WEBSITE_LABEL)->isHidden());
    // An empty base address does not start a check, and the server sees no request.
    EXPECT_FALSE(StartUpdateCheck(""));
    EXPECT_EQ(m_server.Requests(), 0);
}

TEST_F(UpdateCheckTest, AnswerAfterTheDialogClosedIsDropped)
{
    // The server keeps the request open so the dialog can be destroyed before any answer arrives.
    m_server.Hold();
    m_server.SetReply(200, VersionFile(300, 1));
    StoreWebAddress(kUpdateBaseAddress, m_server.BaseAddress());
    {
        CNewVersionDlg dlg(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.Requests() == 1; }, 10000));
    }
    // Destroying the dialog unregisters it, so the late answer has no window to go to.
    EXPECT_EQ(GetUpdateNotifyWindow(), 0u);
    m_server.Release();
    // Time for a late answer to arrive; none reaches the fixture's window.
    QTest::qWait(200);
    EXPECT_TRUE(m_answers.empty());
}

} // namespace
