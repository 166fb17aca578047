// Captions: measuring, and drawing with each kind of text effect. Text metrics differ between font
// engines, so these look at structure: sizes, which side a pass falls on, face against background.
#include <gtest/gtest.h>

#include "draw/dc.h"
#include "draw/font.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "korrin/image_text.h"

namespace {

constexpr COLORREF kBlack = 0x000000;

// The bounding box of the pixels near a colour on a surface, and their count.
struct Spread {
    // A count of zero leaves the box inverted (left and top at 1 << 20, right and bottom at -1),
    // because those starting values are beyond any surface used here.
    int n = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Scans every pixel of the surface and counts those whose blue, green and red bytes are each
// within nTolerance of clr, widening the box to include each match. With tolerance 0 only exact
// matches count.
Spread Find(const CDrawSurface& s, COLORREF clr, int nTolerance = 40)
{
    Spread spread;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const COLORREF c = s.GetPixel(x, y);
            bool bNear = true;
            // The shifts 0, 8 and 16 take the low three bytes of the COLORREF separately, so the
            // top byte never affects the comparison.
            for (int shift : {0, 8, 16})
                bNear = bNear && std::abs(int((c >> shift) & 0xFF) - int((clr >> shift) & 0xFF)) <= nTolerance;
            if (bNear) {
                ++spread.n;
                spread.left = std::min(spread.left, x);
                spread.top = std::min(spread.top, y);
                spread.right = std::max(spread.right, x);
                spread.bottom = std::max(spread.bottom, y);
            }
        }
    return spread;
}

// Returns a style of the Solid kind with clrSolid set; the gradient and texture fields keep their
// defaults.
_TextBrushStyle Solid(COLORREF clr)
{
    _TextBrushStyle style;
    style.nKind = _TextBrushStyle::Solid;
    style.clrSolid = clr;
    return style;
}

// Draws the caption "H" with the effect on grey and returns the surface. At 120 points the effect is
// drawn unscaled, so its sizes and offsets are pixels.
std::unique_ptr<CDrawSurface> DrawCaption(const _TextEffect& effect,
                                          CDVDImageSprite::TrackerState eState = CDVDImageSprite::TrackerNone)
{
    // The 300x260 surface is filled with mid grey 0x808080 so that the white face, the black
    // shadow and the coloured passes can each be told apart from the background.
    auto pSurface = std::make_unique<CDrawSurface>(300, 260);
    CDrawDC dc(*pSurface);
    dc.FillSolidRect({0, 0, 300, 260}, 0x808080);
    CDVDImageText caption(nullptr);
    // Starts from the caption's current font and overrides only size, bold and effect, so any
    // other field keeps its default value.
    _DVDImageTextFont font = caption.GetDVDImageTextFont();
    font.nSize = effect.nFontSize;
    font.bBold = 1;
    font.effect = effect;
    caption.SetDVDImageTextFont(font);
    caption.Set_strText("H");
    caption.Set_ptPosition({40, 20});
    // The draw origin is {0, 0}, so the caption's position {40, 20} is also its place on the
    // surface.
    caption.Draw(dc, {0, 0}, eState);
    return pSurface;
}

_TextEffect BaseEffect()
{
    // Only the face is set here (white, 120-point Arial); every pass keeps the default from
    // _TextEffect.
    _TextEffect effect;
    effect.strFontName = "Arial";
    effect.nFontSize = 120;
    effect.face = Solid(0xFFFFFF);
    return effect;
}

TEST(CaptionSize, GrowsWithFontSizeAndFactorAndFollowsTheShownText)
{
    CDVDImageText caption(nullptr);
    caption.Set_strText("Lumivane");
    // The base size comes from the caption's default font. The checks below expect a size of 48 to
    // measure about twice this width.
    const CSize base = caption.Get_szSize();
    EXPECT_GT(base.cx, 3 * base.cy);
    _DVDImageTextFont font = caption.GetDVDImageTextFont();
    font.nSize = 48;
    caption.SetDVDImageTextFont(font);
    EXPECT_NEAR(caption.Get_szSize().cx, 2 * base.cx, 3);
    // The new factor does not take effect until SetTextSize is called again.
    caption.Set_fFactor(0.5f);
    caption.SetTextSize();
    EXPECT_NEAR(caption.Get_szSize().cx, base.cx, 3);
    // Once converter text is set, it is what SetTextSize measures: the doubled word makes the
    // width grow well past its factor-halved size.
    caption.Set_strConverterText("Lumivane Lumivane");
    caption.SetTextSize();
    EXPECT_GT(caption.Get_szSize().cx, base.cx * 3 / 2);
}

TEST(CaptionSize, ALongCaptionIsDrawnToItsMeasuredEnd)
{
    for (const int nSize : {12, 24, 48}) {
        SCOPED_TRACE(nSize);
        CDrawSurface surface(2000, 120);
        CDrawDC dc(surface);
        dc.FillSolidRect({0, 0, 2000, 120}, 0x808080);
        CDVDImageText caption(nullptr);
        _DVDImageTextFont font = caption.GetDVDImageTextFont();
        font.nSize = nSize;
        font.effect.bShadow = 0;
        caption.SetDVDImageTextFont(font);
        caption.Set_strText("A very long ASCII caption that goes on and ends here");
        caption.Set_ptPosition({10, 10});
        caption.Draw(dc, {0, 0}, CDVDImageSprite::TrackerNone);
        const Spread face = Find(surface, 0xFFFFFF, 20);
        ASSERT_GT(face.n, 0);
        // The allowed slack grows with the font size: at 12 points it is 5 pixels, at 48 points 14
        // pixels.
        EXPECT_NEAR(face.right, 10 + caption.Get_szSize().cx, nSize / 4 + 2);
    }
}

TEST(CaptionLogFont, PointFontHeightIsInTenthsAndTheFaceIsCut)
{
    _DVDImageTextFont font;
    CDVDImageText::SetDefaultTextFontData(font);
    font.strFace = std::string(40, 'F');
    font.bBold = 1;
    LOGFONT lf;
    // The height is in tenths of a point scaled by the factor. Assuming the default 24 points, 24
    // × 10 × 0.9375 = 225.
    CDVDImageText::FillLogFont(font, lf, 0.9375f);
    EXPECT_EQ(lf.lfHeight, 225);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    // Only 31 of the 40 characters are kept, because the face name field holds 32 characters
    // including its terminator.
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'F'));
}

TEST(CaptionLogFont, EffectFontsArePixelHeightsOfTheEffectSizeOrOf120Points)
{
    CDVDImageText caption(nullptr);
    _DVDImageTextFont font = caption.GetDVDImageTextFont();
    font.nSize = 24; // the effect takes the font's size and face
    font.strFace = "Liberation Serif";
    font.bItalic = 1;
    caption.SetDVDImageTextFont(font);
    const struct {
        float fFactor;
        int nEffectHeight, nFixedHeight;
    } cases[] = {{1.0f, -32, -160}, {0.5f, -16, -80}, {0.9375f, -29, -149}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fFactor);
        caption.Set_fFactor(c.fFactor);
        LOGFONT effect, fixed;
        caption.FillLogFont_GdiPlus(effect);
        caption.FillLogFont_GdiPlus_Fixed_120_Dot(fixed);
        EXPECT_EQ(effect.lfHeight, c.nEffectHeight);
        EXPECT_EQ(fixed.lfHeight, c.nFixedHeight);
        for (const LOGFONT* pFont : {&effect, &fixed}) {
            EXPECT_EQ(std::string(pFont->lfFaceName), "Liberation Serif");
            EXPECT_EQ(pFont->lfItalic, 1);
            // Both fills report normal weight here, and the italic flag and face come from the
            // font.
            EXPECT_EQ(pFont->lfWeight, FW_NORMAL);
        }
    }
}

TEST(CaptionEffect, FaceIsDrawnAtThePositionInTheFaceColour)
{
    const auto pSurface = DrawCaption(BaseEffect());
    const Spread face = Find(*pSurface, 0xFFFFFF, 20);
    // The white ink of the "H" starts a little inside its cell, so its box begins at or after the
    // position {40, 20} but within a few dozen pixels of it.
    EXPECT_GT(face.n, 3000);
    EXPECT_GE(face.left, 40);
    EXPECT_LT(face.left, 70);
    EXPECT_GE(face.top, 20);
    EXPECT_LT(face.top, 80);
}

// How far a pass's visible pixels reach past the face's on each side; kHidden where the face covers
// that side of the pass.
constexpr int kHidden = 1000;

// One effect pass under test: configure turns the pass on in a base effect, and passColour is what
// Find looks for.
struct PassCase {
    const char* name;
    void (*configure)(_TextEffect&);
    COLORREF passColour;
    int dLeft, dTop, dRight, dBottom; // pass edge less face edge
};

class CaptionPass : public testing::TestWithParam<PassCase> {};

TEST_P(CaptionPass, ReachesPastTheFaceWhereItsDirectionPutsIt)
{
    const PassCase& c = GetParam();
    _TextEffect effect = BaseEffect();
    c.configure(effect);
    const auto pSurface = DrawCaption(effect);
    const Spread face = Find(*pSurface, 0xFFFFFF, 20);
    const Spread pass = Find(*pSurface, c.passColour, 40);
    // Both regions must be substantial before their edges mean anything; an empty Spread would
    // produce sentinel deltas.
    ASSERT_GT(face.n, 2000);
    ASSERT_GT(pass.n, 100);
    // The sides are ordered left, top, right, bottom, so "side i" in a failure message indexes
    // this order.
    const int deltas[4] = {pass.left - face.left, pass.top - face.top, pass.right - face.right,
                           pass.bottom - face.bottom};
    const int expected[4] = {c.dLeft, c.dTop, c.dRight, c.dBottom};
    for (int i = 0; i < 4; ++i) {
        if (expected[i] != kHidden) {
            // A tolerance of 3 pixels absorbs antialiasing differences between font engines.
            EXPECT_NEAR(deltas[i], expected[i], 3) << "side " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, CaptionPass,
                         testing::Values(PassCase{"shadow_below_at_90",
                                                  [](_TextEffect& e) {
                                                      e.bShadow = 1;
                                                      e.shadow = Solid(kBlack);
                                                      e.nShadowOffset = 8;
                                                      // At 90 degrees the offset of 8 pushes the shadow
                                                      // down, so the shadow's bottom edge ends up below
                                                      // the face's and its top edge is hidden behind the
                                                      // face.
                                                      e.nShadowAngle = 90;
                                                  },
                                                  kBlack, -2, kHidden, 2,
                                                  10}, // blurred, with a pen of 2 x size round it
                                         PassCase{"shadow_over_halo_up_left_at_225",
                                                  [](_TextEffect& e) {
                                                      e.bShadow = 1;
                                                      e.shadow = Solid(kBlack);
                                                      e.nShadowOffset = 8;
                                                      e.nShadowAngle = 225;
                                                      // At 225 degrees the shadow moves up and to the left
                                                      // by the full offset of 8 on both axes. Its right
                                                      // and bottom edges lie under the face.
                                                      e.bShadowOverHalo = 1;
                                                  },
                                                  kBlack, -8, -8, kHidden, kHidden},
                                         PassCase{"emboss_steps_down_right",
                                                  [](_TextEffect& e) {
                                                      e.bEmboss = 1;
                                                      e.emboss = Solid(0x0000C0);
                                                      e.nEmbossSize = 5;
                                                      // At 45 degrees with size 5, the emboss shows only
                                                      // on the right and bottom, reaching about 6 pixels
                                                      // past the face.
                                                      e.nEmbossAngle = 45;
                                                  },
                                                  0x0000C0, kHidden, kHidden, 6, 6},
                                         PassCase{"halo_surrounds_the_face",
                                                  [](_TextEffect& e) {
                                                      e.bHalo = 1;
                                                      e.halo = Solid(0xC00000);
                                                      e.nHaloSize = 4;
                                                      // The halo reaches its size, 4 pixels, past the face
                                                      // on every side.
                                                      e.nHaloBlur = 2;
                                                  },
                                                  0xC00000, -4, -4, 4, 4},
                                         PassCase{"border_outlines_the_halo",
                                                  [](_TextEffect& e) {
                                                      e.bHalo = 1;
                                                      e.halo = Solid(0xC00000);
                                                      e.nHaloSize = 3;
                                                      e.bBorder = 1;
                                                      e.border = Solid(0x00C000);
                                                      // The green border must show only a pixel past the
                                                      // face's edges, even though the halo under it is
                                                      // size 3.
                                                      e.nBorderSize = 2;
                                                  },
                                                  0x00C000, -1, -1, 1, 1}),
                         [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(CaptionEffect, BorderAloneAndZeroSizedHaloDrawNothing)
{
    _TextEffect effect = BaseEffect();
    effect.bBorder = 1;
    effect.border = Solid(0x00C000);
    effect.nBorderSize = 3;
    effect.bHalo = 1;
    effect.halo = Solid(0xC00000);
    // A halo of size 0 draws nothing even with blur set, and a border drawn without a visible halo
    // leaves no green either.
    effect.nHaloSize = 0;
    effect.nHaloBlur = 3;
    const auto pSurface = DrawCaption(effect);
    EXPECT_EQ(Find(*pSurface, 0x00C000, 40).n, 0);
    EXPECT_EQ(Find(*pSurface, 0xC00000, 40).n, 0);
}

TEST(CaptionEffect, GradientAndTextureFacesShowTheirColours)
{
    _TextEffect effect = BaseEffect();
    effect.face.nKind = _TextBrushStyle::Gradient;
    effect.face.clrGradient1 = 0x0000FF; // red
    effect.face.clrGradient2 = 0xFF0000; // blue
    effect.face.nGradientAngle = 0;
    const auto pGradient = DrawCaption(effect);
    const Spread red = Find(*pGradient, 0x0000FF, 60), blue = Find(*pGradient, 0xFF0000, 60);
    ASSERT_GT(red.n, 20);
    ASSERT_GT(blue.n, 20);
    // At a 0-degree gradient, colour 1 begins at the left end and colour 2 ends at the right.
    EXPECT_LT(red.left, blue.left); // colour 1 at the left end of a 0-degree gradient
    EXPECT_LT(red.right, blue.right);

    effect.face.nKind = _TextBrushStyle::Texture;
    effect.face.strTextureFile = "no such texture.bmp";
    const auto pMissing = DrawCaption(effect);
    // With tolerance 0, every one of the 300 × 260 pixels must still be exactly the grey fill, so
    // even the face's outline is not painted.
    EXPECT_EQ(Find(*pMissing, 0x808080, 0).n, 300 * 260); // an unreadable texture paints nothing
}

TEST(CaptionEffect, DrawTextMovesTheOriginByTheShadowOffset)
{
    CDrawSurface surface(200, 80, CDrawSurface::Format::Alpha);
    CDrawGraphics graphics(surface);
    _TextEffect effect = BaseEffect();
    effect.nShadowOffset = 4;
    effect.nShadowAngle = 90;
    CDrawPointF origin{10, 10};
    // DrawTextA takes origin by reference and moves it by the shadow offset: at 90 degrees an
    // offset of 4 moves y from 10 to 14 and leaves x alone.
    CPhotoTextEffect::DrawTextA(graphics, "", CDrawFont("Arial", 30), origin, "Hi", effect);
    EXPECT_EQ(origin.x, 10);
    EXPECT_EQ(origin.y, 14);
}

struct BrushCase {
    const char* name;
    int nPosition;
    int nStored;
    int nRedUntil; // percent of the width that is still colour 1
};

class CaptionBrush : public testing::TestWithParam<BrushCase> {};

TEST_P(CaptionBrush, GradientPositionHoldsColourOneUpToItsPercent)
{
    const BrushCase& c = GetParam();
    _TextBrushStyle style;
    style.nKind = _TextBrushStyle::Gradient;
    style.clrGradient1 = 0x0000FF;
    style.clrGradient2 = 0xFF0000;
    style.nGradientPosition = c.nPosition;
    // GetBrush also rewrites style.nGradientPosition in place: 130 comes back stored as 40, as the
    // second case shows.
    const auto pBrush = CPhotoTextEffect::GetBrush({0, 0, 100, 4}, style, "");
    ASSERT_TRUE(pBrush);
    EXPECT_EQ(style.nGradientPosition, c.nStored);
    CDrawSurface surface(100, 4);
    CDrawGraphics(surface).FillRectangle(*pBrush, {0, 0, 100, 4});
    // The exact colour is checked 2 pixels before the percentage, and pure colour 2 is checked 7
    // pixels after it, so the blend between them must fit within that gap.
    EXPECT_EQ(surface.GetPixel(c.nRedUntil - 2, 1), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(c.nRedUntil + 7, 1), 0xFF0000u);
}

INSTANTIATE_TEST_SUITE_P(Positions, CaptionBrush,
                         testing::Values(BrushCase{"forty", 40, 40, 40},
                                         BrushCase{"one_hundred_thirty_acts_as_forty", 130, 40, 40},
                                         BrushCase{"ten", 10, 10, 10}),
                         [](const testing::TestParamInfo<BrushCase>& info) { return info.param.name; });

TEST(CaptionTracker, OutlinesTheCaptionInTheRangeColour)
{
    const auto pSurface = DrawCaption(BaseEffect(), CDVDImageSprite::TrackerSelected);
    // The selected tracker draws in colours that no part of the white-on-grey caption uses, so any
    // pixels found can only come from the tracker.
    EXPECT_GT(Find(*pSurface, 0x00FFFF, 10).n, 50); // yellow dash-dot outline
    EXPECT_GT(Find(*pSurface, 0xFFA800, 60).n, 8);  // azure handles
}

} // namespace
