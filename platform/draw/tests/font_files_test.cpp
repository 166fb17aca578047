// The font files: the system's list, and a copy of a font that draws letters with the glyphs of
// others, checked by tools nobody here wrote (fc-query reads it, ImageMagick draws with it).
#include "draw/font_files.h"

#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using testsupport::RunTool;

namespace {

// A text drawn with a font file, as ImageMagick draws it.
fs::path Drawn(const fs::path& font, const std::string& strText, const fs::path& out)
{
    return testsupport::Convert(out, {"-font", font.string(), "-pointsize", "48", "label:" + strText});
}

// The number of pixels in which two pictures differ.
int Difference(const fs::path& first, const fs::path& second)
{
    const auto result =
        RunTool({"compare", "-metric", "AE", first.string(), second.string(), "null:"}, {.errorsIntoOutput = true});
    return std::stoi(result.output);
}

TEST(FontFiles, TheListHoldsEachTrueTypeFileOnce)
{
    const std::vector<std::string> files = ListFontFiles();
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), files.end());
    EXPECT_TRUE(std::all_of(files.begin(), files.end(), [](const std::string& f) { return f.ends_with(".ttf"); }));
    EXPECT_EQ(FontFaceName("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), "DejaVu Sans Bold");
}

// The copy draws U+02C2 and U+02C3 as "<" and ">", which the font draws as small raised arrowheads,
// and every other letter as the font does.
TEST(FontFiles, ACopyDrawsTheAliasesWithTheGlyphsOfTheirLetters)
{
    testsupport::ScratchFolder folder;
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const fs::path copy = folder / "copy.ttf";
    std::string strError;
    ASSERT_TRUE(WriteFontWithAliases(font.string(), copy.string(), {{0x2C2, U'<'}, {0x2C3, U'>'}}, strError))
        << strError;
    const auto query = RunTool({"fc-query", "--format=%{family}", copy.string()});
    ASSERT_EQ(query.exitCode, 0) << query.errors;
    EXPECT_EQ(query.output, "DejaVu Sans");

    const std::string strLookAlikes = "a \xCB\x82"
                                      "b\xCB\x83 c";
    const fs::path& work = folder.Path();
    EXPECT_EQ(Difference(Drawn(copy, strLookAlikes, work / "1.png"), Drawn(copy, "a <b> c", work / "2.png")), 0);
    EXPECT_GT(Difference(Drawn(font, strLookAlikes, work / "3.png"), Drawn(font, "a <b> c", work / "4.png")), 0)
        << "the font's own arrowheads";
    const std::string strOther = "Sommer 2026 \xC3\xA4\xC3\xB6";
    EXPECT_EQ(Difference(Drawn(font, strOther, work / "5.png"), Drawn(copy, strOther, work / "6.png")), 0)
        << "other letters as the font draws them";
}

TEST(FontFiles, NoCopyOfWhatIsNoFontOrLacksALetter)
{
    testsupport::ScratchFolder folder;
    std::ofstream(folder / "text.ttf") << "not a font";
    struct Case {
        fs::path font;
        char32_t letter;
        const char* reason;
    } cases[] = {
        {folder / "text.ttf", U'<', "cannot be read as a font"},
        {folder / "gone.ttf", U'<', "cannot be read as a font"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0x10FFFD, "has no letter U+10FFFD"},
    };
    for (const Case& c : cases) {
        std::string strError;
        EXPECT_FALSE(
            WriteFontWithAliases(c.font.string(), (folder / "copy.ttf").string(), {{0x2C2, c.letter}}, strError))
            << c.font;
        EXPECT_NE(strError.find(c.reason), std::string::npos) << strError;
        EXPECT_FALSE(fs::exists(folder / "copy.ttf"));
    }
}

} // namespace
