/*
 * Tests the free functions that turn canvas pixels into reference units, place pasted pictures and
 * pick the sprite under the mouse. The conversion cases are table-driven. The hit tests share a
 * fixture that builds square sprites, owns them, and puts raw pointers into a photo array and an
 * album array. HitCanvasSprite takes both arrays, a canvas origin, the mouse point, the selected
 * sprite, a flag for whether every sprite has handles, and an out code. DoubleClickedSprite takes
 * only the arrays and the point.
 */
#include "editing/canvas_sprites.h"

#include "korrin/dvd_image.h"
#include "korrin/image_props.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(CanvasSprites, CanvasPixelsBecomeReferenceUnitsRoundedToTheNearest)
{
    struct Case {
        int x, y;
        float factor;
        CPoint expected;
    };
    // Each expected value is the pixel divided by the factor and rounded to the nearest: 10 / 1.5
    // = 6.67 gives 7, and 51 / 0.5 = 102.
    const Case cases[] = {
        {0, 0, 1.0f, {0, 0}},
        {15, -15, 2.0f, {8, -8}}, // halves round away from zero
        {100, 51, 0.5f, {200, 102}},
        {10, 10, 1.5f, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " / " << c.factor);
        EXPECT_EQ(ToReferenceUnits(c.x, c.y, c.factor), c.expected);
    }
    EXPECT_EQ(PastePosition({120, 70}, {10, 10}, 1.0f), (CPoint{90, 40})) << "20 up and left of the mouse";
    // The expectations fit (mouse − second point − 20) / factor: (120 − 10 − 20) / 2 = 45 and (70
    // − 10 − 20) / 2 = 20.
    EXPECT_EQ(PastePosition({120, 70}, {10, 10}, 2.0f), (CPoint{45, 20}));
}

// Pictures on a photo and on its album, each a box at a position with a size (factor 1).
class CanvasHitTest : public ::testing::Test {
protected:
    // Adds a square sprite bound to m_photo. m_owned keeps it alive while the arrays hold only raw
    // pointers.
    CDVDImageSprite* Box(CDVDImageSpriteArray& sprites, int x, int y, int nSize)
    {
        auto& pSprite = m_owned.emplace_back(std::make_unique<CDVDImageProps>(&m_photo));
        pSprite->Set_ptPosition({x, y});
        pSprite->Set_szSize({nSize, nSize});
        sprites.Add(pSprite.get());
        return pSprite.get();
    }

    CDVDImage m_photo{nullptr};
    std::vector<std::unique_ptr<CDVDImageSprite>> m_owned;
    CDVDImageSpriteArray m_photoSprites;
    CDVDImageSpriteArray m_albumSprites;
    // Added to every box before hit testing: a box at 10 with size 40 covers 15 to 55 on the
    // canvas.
    const CPoint m_origin{5, 5};
};

TEST_F(CanvasHitTest, TheTopmostSpriteUnderTheMouseIsHitAndTheAlbumsLieAboveThePhotos)
{
    CDVDImageSprite* pBack = Box(m_photoSprites, 10, 10, 40);
    CDVDImageSprite* pFront = Box(m_photoSprites, 30, 30, 40);
    CDVDImageSprite* pAlbum = Box(m_albumSprites, 60, 60, 40);

    int nCode = 7;
    // (40, 40) lies in both photo boxes after the shift, and the later-added front box wins.
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, &m_albumSprites, m_origin, {40, 40}, nullptr, false, &nCode), pFront);
    EXPECT_EQ(nCode, -1) << "inside the box";
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, &m_albumSprites, m_origin, {20, 20}, nullptr, false, &nCode), pBack);
    // (70, 70) is inside the front box (35 to 75) and the album box (65 to 105), and album sprites
    // are checked above photo sprites.
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, &m_albumSprites, m_origin, {70, 70}, nullptr, false, &nCode), pAlbum)
        << "where the album's picture covers the photo's";
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, nullptr, m_origin, {70, 70}, nullptr, false, &nCode), pFront);
    nCode = 7;
    // nCode was set back to 7 first, so the miss must write 0 itself.
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, &m_albumSprites, m_origin, {200, 200}, nullptr, false, &nCode), nullptr);
    EXPECT_EQ(nCode, 0);
}

TEST_F(CanvasHitTest, HandlesCountForTheSelectedSpriteOrForEvery)
{
    CDVDImageSprite* pSelected = Box(m_photoSprites, 10, 10, 40);
    CDVDImageSprite* pOther = Box(m_photoSprites, 100, 100, 40);
    // Two pixels outside each box's top-left corner: on its first handle only.
    const CPoint nearSelected{m_origin.x + 8, m_origin.y + 8};
    const CPoint nearOther{m_origin.x + 98, m_origin.y + 98};
    int nCode = 0;
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, nullptr, m_origin, nearSelected, pSelected, false, &nCode), pSelected);
    EXPECT_EQ(nCode, 1);
    // With the flag false only the selected sprite has handles, so the same spot beside the other
    // box misses.
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, nullptr, m_origin, nearOther, pSelected, false, &nCode), nullptr);
    EXPECT_EQ(HitCanvasSprite(m_photoSprites, nullptr, m_origin, nearOther, pSelected, true, &nCode), pOther);
    EXPECT_EQ(nCode, 1);
}

TEST_F(CanvasHitTest, ADoubleClickOpensTheAlbumsSpriteBeforeThePhotos)
{
    CDVDImageSprite* pPhoto = Box(m_photoSprites, 10, 10, 40);
    CDVDImageSprite* pAlbum = Box(m_albumSprites, 30, 30, 40);
    // No origin is passed here. (35, 35) lies in both unshifted boxes and the album's wins, while
    // (15, 15) lies only in the photo's.
    EXPECT_EQ(DoubleClickedSprite(m_photoSprites, &m_albumSprites, {35, 35}), pAlbum);
    EXPECT_EQ(DoubleClickedSprite(m_photoSprites, &m_albumSprites, {15, 15}), pPhoto);
    EXPECT_EQ(DoubleClickedSprite(m_photoSprites, nullptr, {35, 35}), pPhoto);
    EXPECT_EQ(DoubleClickedSprite(m_photoSprites, &m_albumSprites, {90, 90}), nullptr);
}

} // namespace
