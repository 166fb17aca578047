/*
 * Tests the menu background sources against generated grey pictures, a generated AVI clip and
 * templates written by the fixture. A picture group cross-fades its pictures over frame numbers
 * that wrap, and a single picture gives the same frame for any index. An AVI clip is placed on the
 * template's background colour. Effect backgrounds hand their frames to a renderer made by the
 * registered factory. The template-backed sources get SetXMLParse and SetBasePath before Init, and
 * frames are then read with GetFrame or GetKeyFrame.
 */
#include "testsupport/menu_fixture.h"

#include "orbelle/menu_background.h"
#include "orbelle/menu_effect.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"
#include "xml/xml_parse.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace menutest;

namespace {

// Owns a scratch folder; m_root is initialised from it, so m_folder must stay declared first.
class MenuBackgroundTest : public ::testing::Test {
protected:
    // Grey pictures of levels 0, 100 and 200.
    std::vector<std::string> GreyPictures()
    {
        std::vector<std::string> paths;
        for (int nLevel : {0, 100, 200}) {
            const fs::path path = m_root / ("grey" + std::to_string(nLevel) + ".png");
            // nLevel * 0x010101 puts one value in red, green and blue, so 100 gives 0x646464.
            WritePicture(path, 64, 48, COLORREF(nLevel * 0x010101));
            paths.push_back(path.string());
        }
        return paths;
    }

    testsupport::ScratchFolder m_folder;
    const fs::path m_root = m_folder.Path();
};

// Reads green at (10,10), which for the grey pictures equals their level; -1 marks a missing
// frame.
int Level(CxImage* pImage)
{
    return pImage ? pImage->GetPixelColor(10, 10).rgbGreen : -1;
}

TEST_F(MenuBackgroundTest, GroupOfPicturesCrossFades)
{
    CMenuBackgroundGroupImage group;
    group.SetGroupImages(GreyPictures(), 25, false, 0);
    // Three pictures give 300 frames, 100 per picture.
    ASSERT_EQ(group.GetTotalFrame(), 300);
    struct Case {
        int nFrame, nLevel;
    } cases[] = {
        {0, 0},     // picture 1
        {50, 50},   // half way from picture 1 to 2
        {150, 150}, // picture 2 blended into 3 with alpha 127
        {299, 3},   // picture 3 almost back at picture 1
        {300, 0},   // wraps
    };
    // The levels trace the blend: frame 150 is 100 + (200 - 100) * 127 / 255, about 150.
    for (const Case& c : cases) {
        CxImage* pFrame = group.GetFrame(c.nFrame);
        ASSERT_NE(pFrame, nullptr);
        // Frames come out 768 wide whatever the 64x48 source.
        EXPECT_EQ(pFrame->GetWidth(), 768u);
        EXPECT_NEAR(Level(pFrame), c.nLevel, 1) << c.nFrame;
    }
}

TEST_F(MenuBackgroundTest, GroupKeyPictureAndSinglePicture)
{
    CMenuBackgroundGroupImage group;
    group.SetGroupImages(GreyPictures(), 30, false, 2);
    EXPECT_EQ(group.GetKeyIndex(), 2);
    // Index 3 is past the last of three pictures, so the key index stays 2 and the key frame is
    // the level-200 picture.
    group.SetGroupImages(GreyPictures(), 30, false, 3);
    EXPECT_EQ(group.GetKeyIndex(), 2) << "an index beyond the list is not taken";
    EXPECT_NEAR(Level(group.GetKeyFrame()), 200, 1);

    CMenuBackgroundGroupImage single;
    // A single picture has one frame, and any index returns the key frame itself.
    single.SetGroupImages({GreyPictures()[1]}, 30, false, 0);
    EXPECT_EQ(single.GetTotalFrame(), 1);
    EXPECT_EQ(single.GetFrame(77), single.GetKeyFrame());
    EXPECT_NEAR(Level(single.GetFrame(77)), 100, 1);
}

TEST_F(MenuBackgroundTest, AviClipMovesLeftWhenItWouldStickOut)
{
    const fs::path files = m_root / "files";
    fs::create_directories(files);
    // A red 400x100 clip of five raw BGR frames in the "files" folder under the base path.
    testsupport::Ffmpeg(files / "clip.avi", {"-f", "lavfi", "-i", "color=c=red:size=400x100:rate=25", "-frames:v", "5",
                                             "-c:v", "rawvideo", "-pix_fmt", "bgr24"});

    TemplateOptions templateOptions;
    templateOptions.strStyle = "avi";
    CXMLParse xml;
    xml.InitXMLParse(WriteTemplate(m_root, templateOptions).string());
    CMenuBackgroundAVI avi;
    avi.SetXMLParse(&xml);
    avi.SetBasePath(m_root.string());
    ASSERT_EQ(avi.Init(), 1);
    EXPECT_EQ(avi.GetTotalFrame(), 5);
    CxImage* pFrame = avi.GetFrame(7); // wraps to frame 2
    ASSERT_NE(pFrame, nullptr);
    // x0 500 + 400 > 768: the clip is drawn from x0 0, at y0 10; around it the green of "bk_color".
    const RGBQUAD clip = pFrame->GetPixelColor(5, 50);
    EXPECT_GT(clip.rgbRed, 240);
    EXPECT_LT(clip.rgbGreen + clip.rgbBlue, 20);
    // (5,5) lies above the clip's top at y 10 and (450,50) right of its 400-pixel width, so both
    // show the background green.
    EXPECT_EQ(CxImage::RGBQUADtoRGB(pFrame->GetPixelColor(5, 5)), 0x0000FF00u);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(pFrame->GetPixelColor(450, 50)), 0x0000FF00u);

    // With a base path where no clip exists, Init returns 0.
    CMenuBackgroundAVI missing;
    missing.SetXMLParse(&xml);
    missing.SetBasePath((m_root / "nowhere").string());
    EXPECT_EQ(missing.Init(), 0);
}

// Lays a plain colour over every background it is given.
class FakeRenderer : public CMenuEffectRenderer {
public:
    // Records the movie path in the static member for the test, and succeeds only for a non-empty
    // frame range.
    bool Init(int nFirst, int nLast, const CxRect&, const std::string& strMovie, int, double) override
    {
        m_strMovie = strMovie;
        return nFirst < nLast;
    }
    void SetPreparedFolder(const std::string&) override {}
    bool StartEffect() override { return m_bActive = true; }
    void StopEffect() override { m_bActive = false; }
    bool IsActive() const override { return m_bActive; }
    // Copies the 4-byte pixels and sets byte 1 of each to 0xFF, which the test reads back as
    // 0x00804020 turning into 0x0080FF20.
    void WriteImageData(const uint8_t* pPixels, size_t cbPixels) override
    {
        m_frame.assign(pPixels, pPixels + cbPixels);
        for (size_t i = 0; i < m_frame.size(); i += 4)
            m_frame[i + 1] = 0xFF; // green on top
    }
    const uint8_t* GetOneFrameBuffer() override { return m_bActive ? m_frame.data() : nullptr; }

    // Static so the test can read it after the factory's renderer has been handed to the
    // background.
    static inline std::string m_strMovie;

private:
    bool m_bActive = false;
    std::vector<uint8_t> m_frame;
};

TEST_F(MenuBackgroundTest, EffectMoviesComeThroughTheRegisteredRenderer)
{
    TemplateOptions options;
    options.strStyle = "image_with_effect";
    const fs::path path = WriteTemplate(m_root, options);
    std::string strXml = testsupport::ReadText(path);
    // A zero-length replace inserts the frame count and effect movie in front of <music_src>.
    strXml.replace(strXml.find("<music_src>"), 0,
                   "<total_frame>50</total_frame><image_effect>waves.swf</image_effect>");
    testsupport::WriteText(path, strXml);
    CXMLParse xml;
    xml.InitXMLParse(path.string());

    CMenuBackgroundWithEffect plain;
    plain.SetXMLParse(&xml);
    plain.SetBasePath(m_root.string());
    ASSERT_EQ(plain.Init(), 1);
    EXPECT_EQ(plain.GetTotalFrame(), 50);
    // Without a renderer the picture shows as it is.
    EXPECT_EQ(CxImage::RGBQUADtoRGB(plain.GetFrame(0)->GetPixelColor(5, 5)), 0x00804020u);

    // Registered only after the plain background's Init, so that one ran with no renderer.
    SetMenuEffectRendererFactory([] { return std::make_unique<FakeRenderer>(); });
    CMenuBackgroundWithEffect effect;
    effect.SetXMLParse(&xml);
    effect.SetBasePath(m_root.string());
    ASSERT_EQ(effect.Init(), 1);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(effect.GetFrame(0)->GetPixelColor(5, 5)), 0x0080FF20u);
    // The movie name resolves to an "effect" folder in the parent of the base path.
    EXPECT_EQ(FakeRenderer::m_strMovie, m_root.parent_path().string() + "/effect/waves.swf");
    // Stopped, the renderer gives no frame and the picture stays as it was.
    effect.StopFlashEffect();
    // Clearing the factory keeps it from reaching later tests.
    SetMenuEffectRendererFactory(nullptr);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(effect.GetKeyFrame()->GetPixelColor(5, 5)), 0x0080FF20u);
}

} // namespace
