/*
 * Checks how album theme files are read and what albums and projects take from them.
 * ParseAlbumTheme turns a theme XML into an _ALBUM_THEME, resolving effect files under the data
 * folders and loading a scaled preview picture. The project then owns the parsed themes and finds
 * them by name, and an album set to a theme derives its title and credit lengths from it. Other
 * tests cover the progress callback when a project is opened, and the case-blind data folder
 * look-ups that LoadAlbumThemes relies on. Every test writes its files into its own ScratchFolder.
 */
#include "korrin/album_image.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_project.h"

#include "cximage/ximage.h"

#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(AlbumTheme, ThemeFileAndWhatAnAlbumTakesFromIt)
{
    const testsupport::ScratchFolder folder;
    const fs::path& dir = folder.Path();
    fs::create_directories(dir / "title/effects");
    std::ofstream(dir / "title/effects/rise.swf") << "<movie fps=\"25\" duration=\"1\"/>";
    std::ofstream(dir / "beach.xml") << R"(<theme_file>
  <theme folder="beach">Beach</theme>
  <preview>p.jpg</preview>
  <animate x0="10" y0="20" width="300" height="200" filter="PinP">waves.swf
    <Picture count="25"><Frame id="1" x0="1" y0="2" width="3" height="4"/></Picture>
  </animate>
  <title duration="6" default="Enable">rise.swf</title>
  <credit duration="4" default="off">fall.swf</credit>
</theme_file>)";

    auto theme = std::make_unique<_ALBUM_THEME>();
    ASSERT_EQ(CAlbumEffect::ParseAlbumTheme((dir / "beach.xml").string(), *theme, dir.string()), 1);
    EXPECT_EQ(theme->strName, "Beach");
    // Width and height are added to x0 and y0: 10 + 300 and 20 + 200 give the right and bottom
    // edges.
    EXPECT_EQ(theme->rcAnimation, (ThemeRect{10, 20, 310, 220}));
    EXPECT_EQ(theme->nPictureCount, _ALBUM_THEME::kMaxPictures);
    // Frame id 1 fills slot 1 of rcPictures the same way, giving 1 + 3 and 2 + 4.
    EXPECT_EQ(theme->rcPictures[1], (ThemeRect{1, 2, 4, 6}));
    // The bare file name inside the title element is resolved under dir/title/effects.
    EXPECT_EQ(theme->strTitleEffectFile, (dir / "title/effects/rise.swf").string());
    // "Enable" reads as on and "off" as off.
    EXPECT_EQ(theme->bTitleDefault, 1);
    EXPECT_EQ(theme->bCreditDefault, 0);

    CDVDProject project;
    // The raw pointer is taken before the move, because theme is empty afterwards and the project
    // owns the theme from then on.
    _ALBUM_THEME* pTheme = theme.get();
    project.AddThemeToList(std::move(theme));
    CDVDAlbumImage album(&project);
    // Clearing the flag first shows that setting a theme is what marks the album dirty.
    album.Put_bPureDirty(0);
    album.SetAlbumTheme(pTheme);
    EXPECT_EQ(album.Get_bDirty(), 1);
    EXPECT_TRUE(album.GetAlbumEffect().HasTheme());
    // The title's movie exists and is on by default: it counts; the credit is off.
    EXPECT_EQ(album.Get_nTitleDuration(), 6);
    EXPECT_EQ(album.Get_nCreditDuration(), 0);
    // The look-up returns the very object the project took over.
    EXPECT_EQ(project.GetThemeByName("beach"), pTheme);
}

// The list shows a theme by its preview file brought to 160 x 120 by nearest pixels: of a 320 x 240
// picture of one-pixel stripes only the odd columns are left, where a smoothing resample would mix
// the stripes.
TEST(AlbumTheme, ThePreviewPictureIsThePreviewFileAtTheListsSize)
{
    const testsupport::ScratchFolder folder;
    const fs::path& dir = folder.Path();
    fs::create_directories(dir / "theme/stripes");
    const testsupport::Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    const CxImage stripes = testsupport::MakePicture(320, 240, [&](int x, int y) {
        // Even columns are red. Odd columns are blue in the top half and green in the bottom.
        return x % 2 == 0 ? red : y < 120 ? blue : green;
    });
    ASSERT_TRUE(stripes.Save((dir / "theme/stripes/preview.png").c_str(), CXIMAGE_FORMAT_PNG));
    const auto Theme = [&](const char* pszPreview) {
        // Each call rewrites stripes.xml, so the second call parses a theme that names a preview
        // file which was never written.
        std::ofstream(dir / "theme/stripes.xml") << "<theme_file><theme folder=\"stripes\">Stripes</theme><preview>"
                                                 << pszPreview << "</preview></theme_file>";
        _ALBUM_THEME theme;
        CAlbumEffect::ParseAlbumTheme((dir / "theme/stripes.xml").string(), theme, dir.string());
        return theme;
    };

    const _ALBUM_THEME theme = Theme("preview.png");
    ASSERT_NE(theme.pPreviewImage, nullptr);
    const CxImage& preview = *theme.pPreviewImage;
    ASSERT_EQ(preview.GetWidth(), 160u);
    ASSERT_EQ(preview.GetHeight(), 120u);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(testsupport::PixelAt(preview, x, y), y < 60 ? blue : green) << x << "," << y;

    EXPECT_EQ(Theme("gone.png").pPreviewImage, nullptr) << "a missing preview file gives no picture";
}

TEST(ProjectProgress, OpeningReportsFromZeroToOne)
{
    // The lambda captures nothing, so it reaches the vector through static storage. Clearing the
    // vector keeps a repeated run from seeing values left by an earlier one.
    static std::vector<float> fractions;
    fractions.clear();
    CDVDProject::g_m_readwrite_callback = [](void*, float fFraction) {
        fractions.push_back(fFraction);
        return 0;
    };
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile("/nonexistent/project.lmv", missing, false);
    // Reset so the global callback does not stay set for tests that run later.
    CDVDProject::g_m_readwrite_callback = nullptr;
    // Even a file that does not exist reports exactly one start value of 0 and one end value of 1.
    EXPECT_EQ(fractions, (std::vector<float>{0.0f, 1.0f}));
}

} // namespace

namespace {

// One "Credit" folder ships; the look-ups that write "credit" (and any other case) find it.
TEST(DataFolders, LookUpsIgnoreTheCaseOfTheFolderName)
{
    const testsupport::ScratchFolder folder;
    const fs::path& dir = folder.Path();
    fs::create_directories(dir / "Credit/effects");
    fs::create_directories(dir / "theme");
    fs::create_directories(dir / "title");
    const struct {
        const char* asked;
        fs::path found;
    } cases[] = {{"credit", dir / "Credit"},
                 {"CREDIT", dir / "Credit"},
                 {"Theme", dir / "theme"},
                 {"title", dir / "title"},
                 {"texteffect", dir / "texteffect"}}; // missing: the name as asked
    for (const auto& c : cases)
        EXPECT_EQ(FindDataFolder(dir.string(), c.asked), c.found.string()) << c.asked;

    std::ofstream(dir / "theme/a.xml")
        << R"(<theme_file><theme folder="a">A</theme><credit>roll.xml</credit></theme_file>)";
    std::ofstream(dir / "theme/_no_theme.XML") << R"(<theme_file><theme>_no_theme</theme></theme_file>)";
    CDVDProject project;
    // Both files load, the second despite its upper-case .XML extension.
    EXPECT_EQ(LoadAlbumThemes(project, dir.string()), 2);
    ASSERT_NE(project.GetThemeByName("a"), nullptr);
    // Only the path is built: roll.xml is placed in the existing Credit/effects folder although no
    // such file was written.
    EXPECT_EQ(project.GetThemeByName("a")->strCreditEffectFile, (dir / "Credit/effects/roll.xml").string());
    // The theme without a folder attribute is still found, by its name asked in a different case.
    EXPECT_NE(project.GetThemeByName("_NO_THEME"), nullptr);
}

} // namespace
