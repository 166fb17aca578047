// The web album job core: one folder per photo album, its messages and its one result.
#include "lvdev_disk_run.h"
#include "web_album_fixture.h"

#include "production/job_control.h"
#include "production/web_album_job.h"
#include "production/web_album_style_list.h"

#include "korrin/album_movie.h"
#include "testsupport/private_mount.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace webtest;

namespace {

using Messages = std::vector<std::pair<UINT, WPARAM>>;

// A fixture where each test gets a fresh scratch folder holding one style, "Plain". The style list
// is loaded from that folder and output goes to its "out" folder. Every message the job posts is
// recorded, in order, as its number and wParam.
class WebAlbumJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The index template prints each image path followed by a space. That is where the
        // expected index text "slides/p100.jpg slides/p101.jpg slides/p102.jpg " comes from.
        std::map<std::string, std::string> files{{"index.htt", "<ca:fileiterator>$ImagePath </ca:fileiterator>"},
                                                 {"default.ini", "[default]\nSize=2x2\n"},
                                                 {"styles/Blue.css", "body { color: blue; }"}};
        // m_bSlides is read here, so a derived fixture must set it before calling this SetUp, as
        // WebAlbumJobWithoutSlideTemplate does.
        if (m_bSlides)
            files["slide.htt"] = "$CurrentSlide";
        WriteStyle(m_folder / "styles" / "Plain", files);
        m_styles.SetTemplateFolder((m_folder / "styles").string());
        m_styles.Load();
        m_styles.SetOutputFolder((m_folder / "out").string());
        // The message is stored before the per-test hook runs, so the hook sees m_messages with
        // this message already in it.
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_messages.emplace_back(message.nMessage, message.wParam);
            if (m_fnOnMessage)
                m_fnOnMessage(message);
            return LRESULT{0};
        });
        // Job control is begun with the recording window before any run. A test that cancels must
        // begin it again before its next run.
        TheJobControl().Begin(m_hWnd);
    }
    void TearDown() override
    {
        // The delivery hook is reset so that one test's immediate delivery does not carry into the
        // next test.
        SetMessageDeliveryHook({});
        DestroyMessageWindow(m_hWnd);
    }
    // A fresh job is built for every call and its thread function runs on this thread. Queued
    // messages are then pumped, so m_messages holds everything posted. The tests expect 0 from a
    // whole run and -1 from a failed or cancelled one.
    int Run()
    {
        CWebAlbumJob job(m_project, TheJobControl(), m_styles, m_prompter);
        const int nResult = job.WebAlbumJobThread();
        PumpMessages();
        m_folders = job.GetAlbumFolders();
        m_strIndexPath = job.GetIndexPath();
        return nResult;
    }
    // Keeps the recorded messages with the given number, in the order they came.
    Messages Only(UINT nMessage) const
    {
        Messages only;
        for (const auto& message : m_messages)
            if (message.first == nMessage)
                only.push_back(message);
        return only;
    }

    bool m_bSlides = true;
    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CWebAlbumStyleList m_styles;
    RecordingPrompter m_prompter;
    HWND m_hWnd = 0;
    Messages m_messages;
    std::function<void(CMessage&)> m_fnOnMessage;
    // The album folders the job reports; the tests expect this to be empty after a run that ended.
    std::vector<std::string> m_folders;
    // The index page path the job reports; the tests expect it to be empty when no page was left.
    std::string m_strIndexPath;
};

// Two photo albums share one title, with a movie album between them. ':' and '?' become '_' in the
// folder name, and the second album gets "-0001". WM_JOB_ALBUM carries the project index, 0 and 2,
// and the movie album posts none. A successful end carries 1.
TEST_F(WebAlbumJob, AlbumsOfOneNameGetFoldersOfTheirOwn)
{
    AddPhotoAlbum(m_project, "Trip: day 1?", m_folder / "photos", Numbered(2));
    m_project.AddAlbum(m_project.AllocMovieAlbum());
    AddPhotoAlbum(m_project, "Trip: day 1?", m_folder / "photos", Numbered(3));
    ASSERT_EQ(Run(), 0);
    const fs::path base = m_folder / "out" / "WebAlbum";
    EXPECT_EQ(m_folders,
              (std::vector<std::string>{(base / "Trip_ day 1_").string(), (base / "Trip_ day 1_-0001").string()}));
    EXPECT_EQ(m_strIndexPath, (base / "Trip_ day 1_" / "index.html").string());
    EXPECT_EQ(ReadFile(base / "Trip_ day 1_-0001" / "index.html"), "slides/p100.jpg slides/p101.jpg slides/p102.jpg ");
    EXPECT_EQ(Only(WM_JOB_ALBUM), (Messages{{WM_JOB_ALBUM, 0}, {WM_JOB_ALBUM, 2}}));
    EXPECT_EQ(Only(WM_WEBALBUM_JOB_END), (Messages{{WM_WEBALBUM_JOB_END, 1}}));
    EXPECT_TRUE(m_prompter.errors.empty());

    // A folder left from this run is not reused by the next.
    ASSERT_EQ(Run(), 0);
    // Both folders from the first run stay on disk, so the numbering goes on at -0002 and -0003
    // instead of reusing a name.
    EXPECT_EQ(m_folders,
              (std::vector<std::string>{(base / "Trip_ day 1_-0002").string(), (base / "Trip_ day 1_-0003").string()}));
}

// Neither a movie album nor a photo album with no photos makes a page. The run still returns 0,
// creates no WebAlbum folder and posts only a successful end.
TEST_F(WebAlbumJob, AProjectWithoutPhotosEndsWellWithNoPage)
{
    m_project.AddAlbum(m_project.AllocMovieAlbum());
    AddPhotoAlbum(m_project, "empty", m_folder / "photos", {});
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(m_strIndexPath, "");
    EXPECT_FALSE(fs::exists(m_folder / "out" / "WebAlbum"));
    EXPECT_EQ(m_messages, (Messages{{WM_WEBALBUM_JOB_END, 1}}));
}

TEST_F(WebAlbumJob, ACancelEndsTheJobBetweenPhotos)
{
    // Messages are delivered as they are posted, so the cancel comes right after the second photo.
    SetMessageDeliveryHook({[] { PumpMessages(); }, [](const std::function<void()>& task) { task(); }});
    // The first album has five photos, so progress rises by 20 per photo, and 40 follows the
    // second photo. After the cancel, progress drops to 0 and the album ends. The job end carries
    // 0, the second album never begins, and no error is shown.
    m_fnOnMessage = [](CMessage& message) {
        if (message.nMessage == WM_WEBALBUM_PROGRESS && message.wParam == 40)
            TheJobControl().CancelEvent().Set();
    };
    AddPhotoAlbum(m_project, "first", m_folder / "photos", Numbered(5));
    AddPhotoAlbum(m_project, "second", m_folder / "photos", Numbered(2));
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(m_messages, (Messages{{WM_JOB_ALBUM, 0},
                                    {WM_WEBALBUM_PROGRESS, 20},
                                    {WM_WEBALBUM_PROGRESS, 40},
                                    {WM_WEBALBUM_PROGRESS, 0},
                                    {WM_WEBALBUM_ENDED, 0},
                                    {WM_WEBALBUM_JOB_END, 0}}));
    EXPECT_FALSE(fs::exists(m_folder / "out" / "WebAlbum" / "first" / "index.html"));
    EXPECT_TRUE(m_prompter.errors.empty());
}

// How a run of three albums is made to end as one of them begins.
enum class EEnd {
    DiskFull,  // no room is left: the album's first slide cannot be written
    SheetGone, // the style's sheet is gone: the album's resources cannot be copied
    Cancel,    // the user cancels after the album's first photo
};

struct RunEnd {
    const char* pszName;
    EEnd eEnd;
    int nAlbum;          // 0-based
    bool bEarlierRun;    // the output folder holds an album of an earlier run, which must stay
    const char* pszSays; // in the error shown; null for a cancel, which shows none
};

// Makes gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const RunEnd& end, std::ostream* pOut)
{
    *pOut << end.pszName;
}

// Each case runs three albums, ends the run as one of them begins, and then checks that nothing
// the run made is left behind.
class WebAlbumRunThatEnds : public WebAlbumJob, public ::testing::WithParamInterface<RunEnd> {
protected:
    void SetUp() override
    {
        WebAlbumJob::SetUp();
        fs::create_directories(m_disk);
        if (GetParam().eEnd == EEnd::DiskFull) {
            if (geteuid() != 0)
                GTEST_SKIP() << "small disks of the test's own are mounted as root";
            // A private 4 MiB disk (4 << 20 bytes), small enough for FillDisk to fill quickly.
            m_mount.emplace(m_disk, 4 << 20);
        }
        // Albums A0, A1 and A2 with 2, 3 and 2 photos.
        for (int i = 0; i < 3; ++i)
            AddPhotoAlbum(m_project, "A" + std::to_string(i), m_folder / "photos", Numbered(i == 1 ? 3 : 2));
    }
    // Fills the disk: no new file has room there.
    void FillDisk() const
    {
        std::ofstream fill(m_disk / "fill", std::ios::binary);
        const std::string strPage(4096, '\0');
        // Writes 4096-byte pages of zeros until a write or flush puts the stream into a failed
        // state, meaning the device has no room left.
        while (fill.write(strPage.data(), std::streamsize(strPage.size())).flush()) {}
    }
    // What the web albums hold, leaving out the earlier run's.
    std::vector<std::string> Albums(const fs::path& out) const
    {
        // Entries starting with "Spring" belong to the earlier run the test writes, so they are
        // dropped before comparing against a whole run.
        std::vector<std::string> albums = lvdevtest::LeftIn(out / "WebAlbum");
        std::erase_if(albums, [](const std::string& str) { return str.starts_with("Spring"); });
        return albums;
    }

    const fs::path m_disk = m_folder / "disk";
    const fs::path m_sheet = m_folder / "styles" / "Plain" / "styles" / "Blue.css";
    std::optional<testsupport::PrivateMount> m_mount; // goes before the scratch folder
};

// A whole run into "whole" gives the reference set. A run into the small disk is then ended, and
// must leave "out" exactly as it found it. Finally, with everything restored, a third run must
// match the reference under the plain names.
TEST_P(WebAlbumRunThatEnds, TakesAwayEveryAlbumItMadeSoTheNextRunWritesTheSetUnderItsNames)
{
    const RunEnd& end = GetParam();
    m_styles.SetOutputFolder((m_folder / "whole").string());
    ASSERT_EQ(Run(), 0);
    const std::vector<std::string> wholeSet = Albums(m_folder / "whole");
    // Counts the ".html" entries, as a first check on the pages before the full list is compared.
    const auto Pages = [](const std::vector<std::string>& files) {
        return std::count_if(files.begin(), files.end(), [](const std::string& str) { return str.ends_with(".html"); });
    };

    const fs::path out = m_disk / "out";
    m_styles.SetOutputFolder(out.string());
    if (end.bEarlierRun)
        WriteFile(out / "WebAlbum" / "Spring" / "index.html", "an earlier run's album");
    // A snapshot taken before the ended run; afterwards "out" must match it exactly.
    const std::vector<std::string> before = lvdevtest::LeftIn(out);
    // Messages are delivered as they are posted: the run ends at a known photo of the album.
    SetMessageDeliveryHook({[] { PumpMessages(); }, [](const std::function<void()>& task) { task(); }});
    bool bBegun = false;
    m_fnOnMessage = [&](CMessage& message) {
        // WM_JOB_ALBUM carries the album's index, so the failure is set up as the chosen album
        // begins. Moving Blue.css out of the style makes its resources unreadable.
        if (message.nMessage == WM_JOB_ALBUM && int(message.wParam) == end.nAlbum) {
            bBegun = true;
            if (end.eEnd == EEnd::DiskFull)
                FillDisk();
            else if (end.eEnd == EEnd::SheetGone)
                fs::rename(m_sheet, m_folder / "Blue.css");
        } else if (bBegun && end.eEnd == EEnd::Cancel && message.nMessage == WM_WEBALBUM_PROGRESS) {
            TheJobControl().CancelEvent().Set();
        }
    };
    // Clears the reference run's messages so that Only counts only this run's.
    m_messages.clear();
    EXPECT_EQ(Run(), -1);
    // nAlbum + 1 album starts: no album after the ended one ever begins.
    EXPECT_EQ(Only(WM_JOB_ALBUM).size(), size_t(end.nAlbum + 1)) << "the run ends at the album";
    EXPECT_EQ(Only(WM_WEBALBUM_JOB_END), (Messages{{WM_WEBALBUM_JOB_END, 0}}));
    if (end.pszSays) {
        ASSERT_EQ(m_prompter.errors.size(), 1u);
        EXPECT_NE(m_prompter.errors[0].find(end.pszSays), std::string::npos) << m_prompter.errors[0];
    } else {
        EXPECT_TRUE(m_prompter.errors.empty());
    }
    EXPECT_EQ(lvdevtest::LeftIn(out), before);
    // When "out" held nothing before the run, the run removes the folder altogether.
    EXPECT_EQ(fs::exists(out), end.bEarlierRun);
    EXPECT_EQ(ReadFile(out / "WebAlbum" / "Spring" / "index.html"), end.bEarlierRun ? "an earlier run's album" : "");
    EXPECT_EQ(m_folders, std::vector<std::string>{});
    EXPECT_EQ(m_strIndexPath, "");

    // Room again, the style whole again, no cancel.
    SetMessageDeliveryHook({});
    m_fnOnMessage = nullptr;
    // fs::remove returns false without throwing when no fill was made, as in the sheet and cancel
    // cases.
    fs::remove(m_disk / "fill");
    if (end.eEnd == EEnd::SheetGone)
        fs::rename(m_folder / "Blue.css", m_sheet);
    TheJobControl().Begin(m_hWnd);
    ASSERT_EQ(Run(), 0);
    const fs::path albums = out / "WebAlbum";
    // The ended run removed its folders, so the names A0 to A2 are free again and need no "-0001".
    EXPECT_EQ(m_folders,
              (std::vector<std::string>{(albums / "A0").string(), (albums / "A1").string(), (albums / "A2").string()}));
    EXPECT_EQ(Pages(Albums(out)), Pages(wholeSet));
    EXPECT_EQ(Albums(out), wholeSet);
}

// pszSays is looked for as a substring of the single error shown.
const RunEnd kRunEnds[] = {
    {"DiskFullAtTheFirstAlbum", EEnd::DiskFull, 0, false, "No space left on device"},
    {"DiskFullAtTheSecondAlbum", EEnd::DiskFull, 1, true, "No space left on device"},
    {"DiskFullAtTheLastAlbum", EEnd::DiskFull, 2, false, "No space left on device"},
    {"SheetGoneAtTheSecondAlbum", EEnd::SheetGone, 1, false, "Cannot read the style's file"},
    {"SheetGoneAtTheLastAlbum", EEnd::SheetGone, 2, true, "Cannot read the style's file"},
    {"CancelAtTheSecondAlbum", EEnd::Cancel, 1, false, nullptr},
    {"CancelAtTheSecondAlbumBesideAnEarlierRun", EEnd::Cancel, 1, true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Ends, WebAlbumRunThatEnds, ::testing::ValuesIn(kRunEnds),
                         [](const ::testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.pszName); });

// The same fixture without slide.htt in the style.
class WebAlbumJobWithoutSlideTemplate : public WebAlbumJob {
protected:
    void SetUp() override
    {
        m_bSlides = false;
        WebAlbumJob::SetUp();
    }
};

// Each album fails with its own error, yet the job still goes on to the second album. The run ends
// with -1 and a 0 job end, and no "out" folder is left.
TEST_F(WebAlbumJobWithoutSlideTemplate, GoesOnWithTheNextAlbumAndEndsAsAFailure)
{
    AddPhotoAlbum(m_project, "first", m_folder / "photos", Numbered(1));
    AddPhotoAlbum(m_project, "second", m_folder / "photos", Numbered(1));
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Only(WM_JOB_ALBUM), (Messages{{WM_JOB_ALBUM, 0}, {WM_JOB_ALBUM, 1}}));
    EXPECT_EQ(Only(WM_WEBALBUM_JOB_END), (Messages{{WM_WEBALBUM_JOB_END, 0}}));
    EXPECT_EQ(m_prompter.errors, (std::vector<std::string>{"Cannot find slide.htt.", "Cannot find slide.htt."}));
    // Albums without their slides are no albums: they go, and so do the folders the run made for them.
    EXPECT_EQ(m_folders, std::vector<std::string>{});
    EXPECT_EQ(m_strIndexPath, "");
    EXPECT_FALSE(fs::exists(m_folder / "out"));
}

} // namespace
