// The menu templates we ship, as the program finds them beside itself: their texts are readable over
// the moving part of their backgrounds.
#include "testsupport/menu_fixture.h"

#include "orbelle/dvd_menu.h"
#include "orbelle/menu_background.h"
#include "orbelle/menu_effect.h"
#include "orbelle/menu_text.h"

#include "draw/dc.h"
#include "draw/surface.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace menutest;

namespace {

int Channel(COLORREF colour, int nShift)
{
    return int(colour >> nShift) & 0xFF;
}

// Where the background moves: the pixels that change by more than a faint glow over the menu's first
// eight seconds (an effect background gives its frames one after the other), a quarter second apart.
std::vector<bool> MovingPixels(CMenuBackground& background)
{
    const int w = CDVDMenu::kFrameWidth, h = CDVDMenu::kFrameHeight;
    CDrawSurface first(w, h), later(w, h);
    CDrawDC firstDC(first), laterDC(later);
    background.Draw(&firstDC, 0);
    std::vector<bool> moving(size_t(w) * h, false);
    for (int nFrame = 1; nFrame < 200; ++nFrame) {
        background.Draw(&laterDC, nFrame);
        if (nFrame % 6 != 0)
            continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF a = first.GetPixel(x, y), b = later.GetPixel(x, y);
                int nChange = 0;
                for (const int nShift : {0, 8, 16})
                    nChange = std::max(nChange, std::abs(Channel(a, nShift) - Channel(b, nShift)));
                if (nChange > 48)
                    moving[size_t(y) * w + x] = true;
            }
    }
    return moving;
}

// Effect backgrounds played by our movie renderer, as the program does, for one test.
class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override { InstallMovieMenuEffects(); }
    void TearDown() override { SetMenuEffectRendererFactory(nullptr); }
};

TEST_F(ShippedTemplates, TextsLieClearOfTheMovingPictures)
{
    const testsupport::ScratchFolder folder;
    const fs::path photo = folder.Path() / "photo.png";
    WritePicture(photo, 320, 240, 0x00206080, 0x00F0F0F0);
    CDVDProject project;
    project.Put_strTempFilePathBase(folder.Path().string());
    AddAlbums(project, 13, photo); // the second page is full and has both navigation buttons
    for (int i = 0; i < project.GetAlbumCount(); ++i)
        project.GetDVDAlbumArray().GetAt(i)->Set_strAlbumName("Sommerferien an der K\xC3\xBCste 2026");
    project.SetProjectTitle("Unsere Reise");

    CDVDMenu menu;
    menu.SetProject(&project);
    const fs::path root = testsupport::BinDir() / "template";
    menu.SetBasePath(root.string());
    menu.ChangeTemplate((root / "22filmstrip.xml").string());
    ASSERT_EQ(menu.ParseMenu(1), 1);
    ASSERT_NE(menu.GetBackground(), nullptr);
    const std::vector<bool> moving = MovingPixels(*menu.GetBackground());
    ASSERT_NE(std::count(moving.begin(), moving.end(), true), 0) << "the film strip does not move";

    int nTexts = 0;
    for (const auto& pObject : menu.GetObjectPtrList()) {
        const auto* pText = dynamic_cast<const CMenuText*>(pObject.get());
        if (!pText)
            continue;
        ++nTexts;
        CxRect rc = pText->GetTextRect();
        if (pText->HasShadow()) {
            rc.right += pText->GetShadowSize();
            rc.bottom += pText->GetShadowSize();
        }
        SCOPED_TRACE(pText->GetShownText());
        int nOver = 0;
        for (int y = std::max(0, rc.top); y < std::min(rc.bottom, CDVDMenu::kFrameHeight); ++y)
            for (int x = std::max(0, rc.left); x < std::min(rc.right, CDVDMenu::kFrameWidth); ++x)
                nOver += moving[size_t(y) * CDVDMenu::kFrameWidth + x];
        EXPECT_EQ(nOver, 0) << "text at " << rc.left << "," << rc.top << " to " << rc.right << "," << rc.bottom;
    }
    EXPECT_EQ(nTexts, 8); // the title, the page number and six album names
}

} // namespace
