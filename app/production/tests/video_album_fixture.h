// What the video-album job tests share: a project of either standard in a scratch folder, with its log
// open and a disc menu of the plain test template shown for a fixed time.
#pragma once

#include "job_test_support.h"

#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_thread.h"
#include "production/vcd_job.h"
#include "production/video_job.h"

#include "core/log.h"
#include "korrin/album_movie.h"
#include "korrin/output_profile.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace jobtest {

// Base is the test kind (::testing::Test, a TestWithParam).
template <class Base>
class VideoAlbumFixture : public Base {
protected:
    // The project's log and temporary folders in the scratch folder.
    void OpenProject(int bPAL)
    {
        TheLog().Open(m_folder / "jyx.log");
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        m_project.CreateAllDirectories(m_project.Get_strTempFilePath());
        m_project.Set_bPAL(bPAL);
    }
    // The menu of the test template, shown nMenuSeconds, over the albums added so far.
    void UseTestMenu(int nMenuSeconds)
    {
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optDiskMenuData.bDeleteTemplateFile = 0;
        options.optDiskMenuData.bFixedDuration = 1;
        options.optDiskMenuData.dwDVDMenuDuration = nMenuSeconds;
        m_menu.SetProject(&m_project);
        m_menu.SetBasePath(m_folder.Path().string());
        m_menu.ChangeTemplate(menutest::WriteTemplate(m_folder.Path()).string());
    }
    // A video album of the clips, each alone on the screen for its time (no transitions).
    CDVDAlbumMovie* AddClipAlbum(const std::vector<std::filesystem::path>& clips)
    {
        CDVDAlbumMovie* pAlbum = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pAlbum);
        for (const std::filesystem::path& clip : clips) {
            _DV_LIST_ITEM_DATA* pClip = pAlbum->AddVideoFile(clip.string(), clip.string());
            EXPECT_NE(pClip, nullptr) << clip;
            if (pClip) {
                pClip->bEnableTrans = 0;
                pClip->dwTransDuration = 0;
            }
        }
        return pAlbum;
    }
    // The project as video files of the built-in MPEG-4 movie profile, made afresh, in the scratch
    // folder: the job's files, none when it failed (the test failed with its reason).
    std::vector<std::string> MakeMovieFiles(IDVDJobPrompter& prompter, CAVOutputProfile*& pProfile)
    {
        CAVOutputProfileManager& profiles = GetAVOutputProfileManager();
        profiles.Set_strOutputPath((m_folder / "out").string());
        profiles.InitProfileManager(false, "/nonexistent/");
        pProfile = profiles.Get_pActiveAVOutputProfile();
        pProfile->Reset();
        VideoJobSettings settings;
        settings.strProgramFolder = testsupport::BinDir().string();
        CVideoJob job(m_project, TheJobControl(), prompter, std::move(settings));
        const int nEnd = RunJobThread([&job] { return job.VideoJobThread(); });
        EXPECT_EQ(nEnd, 0) << job.GetEndText();
        return nEnd == 0 ? job.GetOutputFiles() : std::vector<std::string>{};
    }
    // The job's log is shown with a failure.
    void TearDown() override
    {
        CDVDProject::SetGlobalDVDProject(nullptr);
        TheLog().Close();
        if (this->HasFailure())
            std::fprintf(stderr, "%s\n", testsupport::ReadText(m_folder / "jyx.log").c_str());
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CDVDMenu m_menu;
};

} // namespace jobtest
