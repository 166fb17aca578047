// What the whole-job tests share: a prompter that records what the job asked, the tools the test
// process has started and not reaped, and small photo albums.
#pragma once

#include "production/dvd_job.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace jobtest {

class RecordingPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { errors.push_back(strText); }
    // The jobs under test write image files only: nothing asks.
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        ADD_FAILURE() << "unexpected question: " << question.strText;
        return EBoxAnswer::Cancel;
    }
    std::vector<std::string> errors;
};

// The process ids of this process's children, in every thread.
inline std::vector<std::string> ChildProcesses()
{
    std::vector<std::string> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::istringstream list(testsupport::ReadText(task.path() / "children"));
        for (std::string strPid; list >> strPid;)
            children.push_back(strPid);
    }
    return children;
}

// A stand-in tool in its own folder, put first on PATH for the test.
class FakeTool {
public:
    FakeTool(const std::filesystem::path& folder, const std::string& strName, const std::string& strBody)
        : m_env("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str())
    {
        const std::filesystem::path tool = folder / strName;
        std::ofstream(tool) << "#!/bin/sh\n" << strBody;
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }

private:
    testsupport::ScopedEnv m_env;
};

// A photo album of one photo, shown 1 second after a 1-second transition, without pan and zoom, over
// the music.
inline CDVDAlbumImage& AddOnePhotoAlbum(CDVDProject& project, const std::string& strName, const std::string& strPhoto,
                                        const std::string& strMusic)
{
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->Set_strAlbumName(strName);
    pAlbum->Set_bAutoPanZoom(0);
    auto* pPhoto = new CDVDImage(nullptr);
    pPhoto->Put_strPathName(strPhoto);
    pAlbum->AddDVDImage(pPhoto);
    pAlbum->Set_nOneDuration(0, 1);
    pAlbum->Set_nTwoDuration(0, 1);
    pAlbum->RemoveAllBackgroundMusic();
    pAlbum->AddBackgroundMusic(strMusic);
    return *pAlbum;
}

} // namespace jobtest
