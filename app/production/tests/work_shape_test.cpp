// The picture a photo album is laid out on, by the aspect correction, the TV standard and the stream:
// the work shape against the table of the three corrections, and a round photo measured on the frame
// the renderer (or the VCD still's preparation) makes of it. On the frame the disc is as much wider
// than high as the stream's width over the work picture's width: round for no correction on a DVD.
#include "../src/work_shape.h"
#include "album_frames_file.h"
#include "production/vcd_still_picture.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pictures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct ShapeCase {
    int nCorrection;
    bool bPAL;
    int nTargetFormat;
    WorkShape shape;
};

// The work picture and aspect code of each correction. No correction keeps square pixels on the
// stream's own width; its aspect code, square samples, only a VCD still carries: DVD and SVCD streams
// flag it 4:3.
constexpr ShapeCase kCases[] = {
    {0, true, MPEG_TARGET_DVD, {720, 576, 2}},        {0, false, MPEG_TARGET_DVD, {720, 480, 2}},
    {1, true, MPEG_TARGET_DVD, {768, 576, 2}},        {1, false, MPEG_TARGET_DVD, {640, 480, 2}},
    {2, true, MPEG_TARGET_DVD, {1024, 576, 3}},       {2, false, MPEG_TARGET_DVD, {853, 480, 3}},
    {0, true, MPEG_TARGET_SVCD, {720, 576, 2}},       {0, false, MPEG_TARGET_SVCD, {720, 480, 2}},
    {1, true, MPEG_TARGET_SVCD, {768, 576, 2}},       {1, false, MPEG_TARGET_SVCD, {640, 480, 2}},
    {2, true, MPEG_TARGET_SVCD, {1024, 576, 3}},      {2, false, MPEG_TARGET_SVCD, {853, 480, 3}},
    {0, true, MPEG_TARGET_VCD_STILL, {704, 576, 1}},  {0, false, MPEG_TARGET_VCD_STILL, {704, 480, 1}},
    {1, true, MPEG_TARGET_VCD_STILL, {768, 576, 2}},  {1, false, MPEG_TARGET_VCD_STILL, {640, 480, 2}},
    {2, true, MPEG_TARGET_VCD_STILL, {1024, 576, 3}}, {2, false, MPEG_TARGET_VCD_STILL, {853, 480, 3}},
    {3, true, MPEG_TARGET_DVD, {768, 576, 2}},        {-1, false, MPEG_TARGET_SVCD, {640, 480, 2}},
    {3, true, MPEG_TARGET_VCD_STILL, {704, 576, 1}},  {-1, false, MPEG_TARGET_VCD_STILL, {704, 480, 1}},
};

std::string Name(const ShapeCase& c)
{
    const char* pszStream = c.nTargetFormat == MPEG_TARGET_DVD    ? "DVD"
                            : c.nTargetFormat == MPEG_TARGET_SVCD ? "SVCD"
                                                                  : "VCD still";
    return std::string(pszStream) + (c.bPAL ? " PAL" : " NTSC") + ", correction " + std::to_string(c.nCorrection);
}

// The width of the stream's frame.
int FrameWidth(int nTargetFormat)
{
    return nTargetFormat == MPEG_TARGET_DVD ? 720 : nTargetFormat == MPEG_TARGET_SVCD ? 480 : 704;
}

// A photo album of one square photo: a white disc on black, shown for a second without motion.
class WorkShapeFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadBuiltinTransitions();
        m_project.GetOptionsData()->optTVData.bCropEnable = 0;
        m_album = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_album);
        m_album->Set_bAutoPanZoom(0);
        const fs::path path = m_folder / "disc.png";
        // Larger than every work picture, so that it is always fitted to the height.
        testsupport::MakePicture(1200, 1200, [](int x, int y) {
            const int dx = x - 600, dy = y - 600;
            const uint8_t v = dx * dx + dy * dy <= 500 * 500 ? 255 : 0;
            return testsupport::Rgb{v, v, v};
        }).Save(path.c_str(), CXIMAGE_FORMAT_PNG);
        m_pPhoto = new CDVDImage(nullptr);
        m_pPhoto->Put_strPathName(path.string());
        m_pPhoto->Set_nPanZoom(-1, nullptr);
        m_album->AddDVDImage(m_pPhoto);
        // Shown for its second with no transition into it: the transition is picked at random, and one
        // under way fades, zooms or moves the disc.
        m_album->Set_nOneDuration(0, 0);
        m_album->Set_nTwoDuration(0, 1);
    }
    void TearDown() override { FreeTransitionList(); }

    // The frame the stream shows the photo on, as a file ffmpeg reads.
    fs::path Frame(const ShapeCase& c, const WorkShape& shape)
    {
        m_project.Set_bPAL(c.bPAL ? 1 : 0);
        if (c.nTargetFormat == MPEG_TARGET_VCD_STILL) {
            CxImage still;
            MakeHiResStill(*m_pPhoto, {shape.nWidth, shape.nHeight}, GetHiResStillTarget(c.bPAL, false, 0), 0, false,
                           still);
            const fs::path path = m_folder / "still.png";
            EXPECT_TRUE(still.Save(path.c_str(), CXIMAGE_FORMAT_PNG));
            return path;
        }
        return jobtest::RenderAlbumFrames(m_album, m_folder / "album.y4m", FrameWidth(c.nTargetFormat), shape.nHeight,
                                          c.bPAL ? 1 : 0, shape.nWidth, shape.nHeight);
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
    CDVDImage* m_pPhoto = nullptr;
};

TEST_F(WorkShapeFrames, EachCorrectionLaysTheRoundPhotoOutOnItsWorkPicture)
{
    for (const ShapeCase& c : kCases) {
        SCOPED_TRACE(Name(c));
        const WorkShape shape = GetWorkShape(c.nCorrection, c.bPAL, c.nTargetFormat);
        EXPECT_EQ(shape.nWidth, c.shape.nWidth);
        EXPECT_EQ(shape.nHeight, c.shape.nHeight);
        EXPECT_EQ(shape.nAspect, c.shape.nAspect);
        if (c.nCorrection < 0 || c.nCorrection > 2)
            continue; // the same frames as the correction it counts as
        // The disc fills the work picture's height (less the photo's margin) on every stream.
        const double dSeconds = c.nTargetFormat == MPEG_TARGET_VCD_STILL ? 0 : 0.5; // a still is one picture
        const testsupport::PixelBox box = testsupport::BrightBoxAt(Frame(c, shape), dSeconds);
        ASSERT_GT(box.height, 0);
        EXPECT_NEAR(box.height, c.shape.nHeight * 5 / 6, c.shape.nHeight / 50);
        const double dExpected = double(FrameWidth(c.nTargetFormat)) / c.shape.nWidth;
        EXPECT_NEAR(double(box.width) / box.height / dExpected, 1.0, 0.02);
    }
}

} // namespace
