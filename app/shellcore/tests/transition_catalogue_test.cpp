/*
 * Tests the transition catalogue: built-in transitions are listed first, each with a
 * "[TransitionLib]" tag, and entries from libraries in a program folder's "Transition" folder
 * follow them, tagged with the library's name. The fixture copies two test plug-ins beside a file
 * that is no library and a text file, then loads the built-ins. TearDown frees the list, so each
 * test starts from the built-ins alone. Lookups by tagged name, tag stripping and cutting icon
 * tiles from a strip are checked too.
 */
#include "shellcore/transition_catalogue.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Creates one transition from the factory, reads its name into a zero-filled buffer and lets the
// unique_ptr delete it.
std::string NameOf(CreateTransitionProc pfnCreate)
{
    std::unique_ptr<CTransition> pTransition(pfnCreate());
    char name[100] = {};
    pTransition->GetTransitionName(name, sizeof name);
    return name;
}

// A program folder whose "Transition" folder holds the test plug-ins and a file that is no library.
class TransitionPlugins : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder / "Transition");
        for (const char* pszName : {"Alpha.so", "Empty.so"})
            fs::copy_file(fs::path(TEST_PLUGIN_DIR) / pszName, m_folder / "Transition" / pszName);
        m_folder.Write("Transition/Broken.so", "not a library");
        m_folder.Write("Transition/notes.txt", "ignored");
        LoadBuiltinTransitions();
    }
    void TearDown() override { FreeTransitionList(); }
    testsupport::ScratchFolder m_folder;
};

} // namespace

TEST_F(TransitionPlugins, BuiltinEntriesComeFirstWithTheirLibraryTag)
{
    const std::vector<TransitionEntry>& list = GetTransitionList();
    // The list starts with exactly as many entries as the built-in library reports.
    ASSERT_EQ(static_cast<int>(list.size()), Fadrix_GetTransitionCount());
    const std::string strFirst = NameOf(list[0].pfnCreate);
    // An entry's name is the transition's own name followed by its library tag.
    EXPECT_EQ(list[0].strName, strFirst + "[TransitionLib]");
    std::vector<CreateTransitionProc> factories;
    // The factories come back in list order, and the call returns 1.
    ASSERT_EQ(GetTransitionFactories(factories), 1);
    ASSERT_EQ(factories.size(), list.size());
    EXPECT_EQ(factories.back(), list.back().pfnCreate);
}

TEST_F(TransitionPlugins, PluginsAddTheirEntriesAndNamesStayApart)
{
    const size_t nBuiltin = GetTransitionList().size();
    // Returns 1 although Broken.so cannot be loaded.
    ASSERT_EQ(LoadTransitionPlugins(m_folder.Path()), 1);
    const std::vector<TransitionEntry>& list = GetTransitionList();
    ASSERT_EQ(list.size(), nBuiltin + 1); // Broken is skipped, Empty adds nothing
    const std::string strName = NameOf(list[0].pfnCreate);
    // Alpha's one transition has the same name as the first built-in, and only the tag tells the
    // two entries apart.
    EXPECT_EQ(list.back().strName, strName + "[Alpha]");
    // The lookup ignores spaces around the name and the case of the tag.
    EXPECT_EQ(FindTransitionFactory("  " + strName + "[transitionlib] "), list[0].pfnCreate);
    EXPECT_EQ(FindTransitionFactory(strName + "[ALPHA]"), list.back().pfnCreate);
    EXPECT_EQ(NameOf(list.back().pfnCreate), strName);
    EXPECT_EQ(FindTransitionFactory(""), nullptr);
    EXPECT_EQ(FindTransitionFactory("no such[TransitionLib]"), nullptr);

    // Loading again replaces the plug-ins' entries instead of adding them twice.
    ASSERT_EQ(LoadTransitionPlugins(m_folder.Path()), 1);
    EXPECT_EQ(GetTransitionList().size(), nBuiltin + 1);
}

TEST(TransitionCatalogue, StripTagCutsAtTheLastBracket)
{
    // Only the last bracketed part and the outer spaces go, so " [in]" inside the name stays.
    EXPECT_EQ(StripTransitionLibTag(" Box [in] [TransitionLib] "), "Box [in]");
    EXPECT_EQ(StripTransitionLibTag("  Plain  "), "Plain");
}

// An 80 by 60 strip holds four 40 by 30 tiles, two in each row: tile n starts at x = n % 2 * 40, y
// = n / 2 * 30, so tile 3 starts at (40, 30).
TEST(TransitionCatalogue, IconTilesAreCutInRows)
{
    CxImage strip;
    ASSERT_TRUE(strip.Create(80, 60, 24));
    // Mark each tile's top-left pixel with its number.
    for (int n = 0; n < 4; ++n)
        strip.SetPixelColor(n % 2 * 40, n / 2 * 30, RGBQUAD{static_cast<uint8_t>(10 * (n + 1)), 0, 0, 0});
    struct Case {
        int n, nExpectedTile;
    };
    // The indices -1 and 4 lie outside the four tiles and are expected to give tile 0.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{-1, 0}, Case{4, 0}}) {
        const auto pTile = CutTransitionIcon(strip, c.n);
        ASSERT_TRUE(pTile) << c.n;
        EXPECT_EQ(pTile->GetWidth(), 40u);
        EXPECT_EQ(pTile->GetHeight(), 30u);
        // RGBQUAD's first field is rgbBlue, so the mark written as its first value is read back
        // here.
        EXPECT_EQ(pTile->GetPixelColor(0, 0).rgbBlue, 10 * (c.nExpectedTile + 1)) << c.n;
    }
    CxImage narrow;
    ASSERT_TRUE(narrow.Create(39, 60, 24));
    // A strip narrower than one tile yields no tile.
    EXPECT_EQ(CutTransitionIcon(narrow, 0), nullptr);
}
