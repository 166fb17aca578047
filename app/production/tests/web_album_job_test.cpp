// The web album job core: one folder per photo album, its messages and its one result.
#include "web_album_fixture.h"

#include "production/job_control.h"
#include "production/web_album_job.h"
#include "production/web_album_style_list.h"

#include "korrin/album_movie.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace webtest;

namespace {

using Messages = std::vector<std::pair<UINT, WPARAM>>;

class WebAlbumJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::map<std::string, std::string> files{{"index.htt", "<ca:fileiterator>$ImagePath </ca:fileiterator>"},
                                                 {"default.ini", "[default]\nSize=2x2\n"}};
        if (m_bSlides)
            files["slide.htt"] = "$CurrentSlide";
        WriteStyle(m_folder / "styles" / "Plain", files);
        m_styles.SetTemplateFolder((m_folder / "styles").string());
        m_styles.Load();
        m_styles.SetOutputFolder((m_folder / "out").string());
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_messages.emplace_back(message.nMessage, message.wParam);
            if (m_fnOnMessage)
                m_fnOnMessage(message);
            return LRESULT{0};
        });
        TheJobControl().Begin(m_hWnd);
    }
    void TearDown() override
    {
        SetMessageDeliveryHook({});
        DestroyMessageWindow(m_hWnd);
    }
    int Run()
    {
        CWebAlbumJob job(m_project, TheJobControl(), m_styles, m_prompter);
        const int nResult = job.WebAlbumJobThread();
        PumpMessages();
        m_folders = job.GetAlbumFolders();
        m_strIndexPath = job.GetIndexPath();
        return nResult;
    }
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
    std::vector<std::string> m_folders;
    std::string m_strIndexPath;
};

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
    EXPECT_EQ(m_folders,
              (std::vector<std::string>{(base / "Trip_ day 1_-0002").string(), (base / "Trip_ day 1_-0003").string()}));
}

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

class WebAlbumJobWithoutSlideTemplate : public WebAlbumJob {
protected:
    void SetUp() override
    {
        m_bSlides = false;
        WebAlbumJob::SetUp();
    }
};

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
