// lvdev prepare: a project's photo prepared at a frame size and written as a PNG, checked with
// ImageMagick's identify.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <filesystem>

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "pictures_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with its standard output in `strOut`; the exit status, or -1.
int RunProgram(std::vector<std::string> args, std::string* pOut = nullptr)
{
    const std::string strOutFile = fs::temp_directory_path() / ("pictures_lvdev_" + std::to_string(getpid()) + ".out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, strOutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (pOut) {
        std::ifstream in(strOutFile);
        pOut->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::remove(strOutFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LvdevPrepare, WritesThePreparedPhotoAsAPng)
{
    PictureFolder folder;
    const fs::path lvdev = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "lvdev";
    ASSERT_TRUE(fs::exists(lvdev)) << lvdev;
    {
        CDVDProject project;
        auto* pAlbum = new CDVDAlbumImage(&project);
        project.AddAlbum(pAlbum);
        pAlbum->Set_clrBackground(0x00FF00);
        auto* pPhoto = new CDVDImage(pAlbum);
        pAlbum->AddDVDImage(pPhoto);
        pPhoto->Put_strPathName(folder.Photo(400, 300));
        pPhoto->Put_nRotateAngle(270);
        auto* pArt = new CDVDImageProps(pPhoto);
        pArt->Set_strPathName(ClipArtPath("Shapes/heart.emf"));
        pArt->Set_ptPosition({0, 0});
        pArt->Set_szSize({100, 100});
        pPhoto->AddImageSprite(pArt, false);
        ASSERT_EQ(project.SaveToFile(folder.Path("project.lmv")), 1);
    }
    const std::string strPng = folder.Path("frame.png");
    ASSERT_EQ(RunProgram({lvdev.string(), "prepare", folder.Path("project.lmv"), "0", "0", strPng, "--size", "640x360"}), 0);
    std::string strIdentify;
    ASSERT_EQ(RunProgram({"identify", "-format", "%m %wx%h", strPng}, &strIdentify), 0);
    EXPECT_EQ(strIdentify, "PNG 640x360");

    const CxImage frame(strPng.c_str(), CXIMAGE_FORMAT_PNG);
    ASSERT_TRUE(frame.IsValid());
    // Turned counter-clockwise to 300 x 400, fitted to 270 x 360 in the middle on the album's green.
    EXPECT_EQ(Rgb(frame, 630, 180), 0x00FF00u);
    EXPECT_TRUE(Near(Rgb(frame, 240, 340), 0xFF0000)); // the red top-left quadrant turned to the bottom-left
    // The heart in the top-left box of 83 x 83 pixels (factor 640 / 768).
    EXPECT_TRUE(Near(Rgb(frame, 41, 41), 0xDC143C, 40)) << std::hex << Rgb(frame, 41, 41);

    EXPECT_NE(RunProgram({lvdev.string(), "prepare", folder.Path("project.lmv"), "1", "0", strPng}), 0);
    EXPECT_NE(RunProgram({lvdev.string(), "prepare", folder.Path("project.lmv"), "0", "x", strPng}), 0);
}

} // namespace
