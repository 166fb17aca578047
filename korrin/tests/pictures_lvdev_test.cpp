// lvdev prepare: a project's photo prepared at a frame size and written as a PNG, checked with
// ImageMagick's identify.
#include <gtest/gtest.h>

#include <filesystem>

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "pictures_fixture.h"
#include "testsupport/locations.h"
#include "testsupport/tool_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunTool;

TEST(LvdevPrepare, WritesThePreparedPhotoAsAPng)
{
    PictureFolder folder;
    const fs::path lvdev = testsupport::BinDir() / "lvdev";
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
    const testsupport::ToolRun prepared =
        RunTool({lvdev.string(), "prepare", folder.Path("project.lmv"), "0", "0", strPng, "--size", "640x360"});
    ASSERT_EQ(prepared.exitCode, 0) << prepared.errors;
    EXPECT_EQ(testsupport::ToolAnswer({"identify", "-format", "%m %wx%h", strPng}), "PNG 640x360");

    const CxImage frame(strPng.c_str(), CXIMAGE_FORMAT_PNG);
    ASSERT_TRUE(frame.IsValid());
    // Turned counter-clockwise to 300 x 400, fitted to 270 x 360 in the middle on the album's green.
    EXPECT_EQ(Rgb(frame, 630, 180), 0x00FF00u);
    EXPECT_TRUE(Near(Rgb(frame, 240, 340), 0xFF0000)); // the red top-left quadrant turned to the bottom-left
    // The heart in the top-left box of 83 x 83 pixels (factor 640 / 768).
    EXPECT_TRUE(Near(Rgb(frame, 41, 41), 0xDC143C, 40)) << std::hex << Rgb(frame, 41, 41);

    EXPECT_NE(RunTool({lvdev.string(), "prepare", folder.Path("project.lmv"), "1", "0", strPng}).exitCode, 0);
    EXPECT_NE(RunTool({lvdev.string(), "prepare", folder.Path("project.lmv"), "0", "x", strPng}).exitCode, 0);
}

} // namespace
