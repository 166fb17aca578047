/*
 * Checks how sprites are written to and read from XML and how they compute geometry. The caption
 * tests cover a new caption's written defaults, how colours are written, reading a text element
 * that has no effect child, and how text and font changes carry through. The other tests cover
 * position and size scaling by the factor, handles and hit tests, and the conversion of pan-zoom
 * working values into stored hundredths. Written serialises a sprite into an in-memory
 * CQRXXMLDocument and returns its text, so the caption tests search that text for attribute
 * strings.
 */
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "korrin/photo_params.h"
#include "korrin/xml_node_write.h"
#include "xml/xml_parse.h"

#include "fadrix/panzoom_param.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string Written(const CDVDImageSprite& sprite)
{
    CQRXXMLDocument document;
    sprite.Write(document, 0, 0);
    return document.GetText();
}

TEST(Caption, NewCaptionIsWrittenWithItsDefaults)
{
    CDVDImageText caption(nullptr);
    const std::string text = Written(caption);
    // Checks the defaults for text colour and size, shadow colour and offsets, and shadow and
    // border both off.
    EXPECT_NE(text.find("color=\"0xffffff\" size=\"24\""), std::string::npos) << text;
    EXPECT_NE(text.find("s_color=\"0x000000\" so_x=\"2\" so_y=\"2\""), std::string::npos) << text;
    EXPECT_NE(text.find("shadow=\"false\" border=\"false\""), std::string::npos) << text;
    // The expected text includes the newline and indentation, so a change to the writer's layout
    // fails this check.
    EXPECT_NE(text.find("<face style=\"solid\">\n                <color color1=\"0xffffff\"/>"), std::string::npos)
        << text;
}

TEST(Caption, RedIsWrittenAsStoredForTheFontAndRedFirstForTheEffect)
{
    CDVDImageText caption(nullptr);
    _DVDImageTextFont font = caption.GetDVDImageTextFont();
    // The same stored value is written as-is in the font's color attribute, but with its bytes
    // reversed (0xff0000) as the effect's color1.
    font.clrText = 0x0000FF;
    font.effect.face.clrSolid = 0x0000FF;
    caption.SetDVDImageTextFont(font);
    const std::string text = Written(caption);
    EXPECT_NE(text.find(" color=\"0x0000ff\""), std::string::npos) << text;
    EXPECT_NE(text.find("color1=\"0xff0000\""), std::string::npos) << text;
}

TEST(Caption, WithoutAnEffectElementTheEffectFollowsTheFont)
{
    const testsupport::ScratchFolder folder;
    const std::filesystem::path path = folder / "caption.xml";
    CQRXXMLDocument document;
    {
        // The element has font, color, size and so_x but no effect child. The scope ends the
        // writer before the document is written to the file.
        CQRXXMLNodeWrite text(document, 0, "text", true);
        text.AddAttrib("font", "Times");
        text.AddAttrib("color", "0x00ff00");
        text.AddAttrib("size", 30);
        text.AddAttrib("so_x", 5);
        text.SetNodeValue("Hi");
        text.Flush();
    }
    // WriteHandleFile returns false on success.
    ASSERT_FALSE(document.WriteHandleFile(path));
    CXMLParse reader;
    reader.InitXMLParse(path);
    CDVDImageText caption(nullptr);
    // The effect takes the font's values: a solid face in the text colour, size 30, shadow on with
    // offset 5 from so_x, and an angle of 45.
    caption.Read(reader, "//text");
    const _TextEffect& effect = caption.GetDVDImageTextFont().effect;
    EXPECT_EQ(caption.Get_strText(), "Hi");
    EXPECT_EQ(effect.strFontName, "Times");
    EXPECT_EQ(effect.nFontSize, 30);
    EXPECT_EQ(effect.face.nKind, _TextBrushStyle::Solid);
    EXPECT_EQ(effect.face.clrSolid, 0x00FF00u);
    EXPECT_EQ(effect.bShadow, 1);
    EXPECT_EQ(effect.nShadowOffset, 5);
    EXPECT_EQ(effect.nShadowAngle, 45);
}

TEST(Caption, ChangesAreComparedAsTheUserSeesThem)
{
    CDVDImageText caption(nullptr);
    // Setting the same empty text keeps the converter text; a different text clears it.
    caption.Set_strConverterText("expanded");
    caption.Set_strText("");
    EXPECT_EQ(caption.Get_strConverterText(), "expanded"); // the same text changes nothing
    caption.Set_strText("new");
    EXPECT_EQ(caption.Get_strConverterText(), "");

    _DVDImageTextFont font = caption.GetDVDImageTextFont();
    font.strFace = "ARIAL";
    font.nSize = 40;
    font.bShadow = 0;
    // The font size carries into effect.nFontSize. The shadow position is scaled by the factor, so
    // (10,20) at 0.5 gives (5,10), even with bShadow 0.
    caption.SetDVDImageTextFont(font);
    EXPECT_EQ(caption.GetDVDImageTextFont().effect.nFontSize, 40);
    caption.Set_ptPosition({10, 20});
    caption.Set_fFactor(0.5f);
    EXPECT_EQ(caption.Get_ptShadowPos(), (CPoint{5, 10}));
}

TEST(Sprite, PositionsScaleWithTheFactorAndRound)
{
    CDVDImageProps props(nullptr);
    props.Set_ptPosition({100, 50});
    props.Set_szSize({200, 40});
    // Traced with 0.9375: 93.75 to 94, 46.875 to 47, 187.5 to 188, 37.5 to 38. With 0.5, 1.5 gives
    // 2.
    props.Set_fFactor(0.9375f);
    EXPECT_EQ(props.Get_ptPosition(), (CPoint{94, 47}));
    EXPECT_EQ(props.Get_szSize(), (CSize{188, 38}));
    props.Set_ptPosition({3, 3});
    props.Set_fFactor(0.5f);
    EXPECT_EQ(props.Get_ptPosition(), (CPoint{2, 2}));

    CDVDImageProps other(nullptr);
    other.Set_ptPosition({3, 3});
    other.Set_szSize({1, 1});
    // Equality ignores size and factor but compares the path name.
    EXPECT_TRUE(props == other); // size and factor are not compared
    other.Set_strPathName("x.png");
    EXPECT_FALSE(props == other);
}

TEST(Sprite, HandlesAndHitTests)
{
    CDVDImageProps props(nullptr);
    props.Set_ptPosition({10, 10});
    props.Set_szSize({101, 41});
    const CPoint origin{};
    // A box 101 by 41 from (10,10) ends at (111,51). Handle 6 with origin (5,5) is (10+5+50,
    // 10+5+41) = (65,56).
    EXPECT_EQ(props.GetBoundRect(origin), (CxRect{10, 10, 111, 51}));
    EXPECT_EQ(props.GetHandle(origin, 4), (CPoint{111, 30}));
    EXPECT_EQ(props.GetHandle(origin, 9), (CPoint{10, 10}));
    EXPECT_EQ(props.GetHandle({5, 5}, 6), (CPoint{65, 56}));

    struct Case {
        CPoint pt;
        bool bHandles;
        int nHit;
    } cases[] = {
        {{11, 11}, true, 1},                          // in handle 1's square and in the box
        {{11, 11}, false, -1}, {{10, 30}, false, -1}, // the left edge is inside
        {{111, 30}, false, 0},                        // the right edge is not
        {{111, 30}, true, 4},  {{200, 200}, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(props.HitTest(origin, c.pt, c.bHandles), c.nHit) << c.pt.x << "," << c.pt.y;

    // {110,50,0,0} is normalised to (0,0,110,50) and overlaps the box. The rectangle from x 111
    // meets only the excluded right edge. InRect needs the whole box inside, so moving the left
    // side to 11 fails.
    EXPECT_TRUE(props.Intersects(origin, {110, 50, 0, 0})); // normalised first
    EXPECT_FALSE(props.Intersects(origin, {111, 0, 200, 200}));
    EXPECT_TRUE(props.InRect(origin, {10, 10, 111, 51}));
    EXPECT_FALSE(props.InRect(origin, {11, 10, 111, 51}));
    // Inside the box (-1) gives SizeAll; handle 7 gives SizeNESW.
    EXPECT_EQ(props.GetHandleCursor(-1), CDVDImageSprite::HandleCursor::SizeAll);
    EXPECT_EQ(props.GetHandleCursor(7), CDVDImageSprite::HandleCursor::SizeNESW);
}

TEST(PanZoomRecord, ConvertsInHundredthsTruncatedTowardZero)
{
    _tagPanZoomWorkParamEx work;
    // In hundredths, -0.019 gives -1.9, truncated toward zero to -1. 0.29 times 100 comes out as
    // 28.999... in double, so it becomes 28. A zoom of 125 becomes 12500.
    work.dBeginX = -0.019;
    work.dEndX = 0.29;
    work.dBeginZoom = 125;
    work.dEndZoom = 125;
    _tagPhotoPanZoomSaveParam save;
    _tagPhotoPanZoomSaveParam::ConvertDataFromPanZoomExWorkParam(save, work);
    EXPECT_EQ(save.pan_x_b, -1);
    EXPECT_EQ(save.pan_x_e, 28);
    EXPECT_EQ(save.zoom_b, 12500);

    // A default record is preset 0. A pan from -1250 to 1250 at equal zoom matches preset 3, and
    // comparing with nullptr is false.
    EXPECT_EQ(_tagPhotoPanZoomSaveParam().GetPanZoomPresetIndex(), 0);
    _tagPhotoPanZoomSaveParam leftToRight;
    leftToRight.pan_x_b = -1250;
    leftToRight.pan_x_e = 1250;
    leftToRight.zoom_b = leftToRight.zoom_e = 12500;
    EXPECT_EQ(leftToRight.GetPanZoomPresetIndex(), 3);
    EXPECT_FALSE(leftToRight.IsEqual(nullptr));
}

} // namespace
