// lvdev transitions lists names a project's photos can use: each transition name finds, as the DVD job
// looks it up, the transition of the id listed beside it, and each preset number is that preset.
#include "fadrix/panzoom.h"
#include "fadrix/transition_library.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/locations.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>

namespace {

// Takes ownership so each created transition is deleted once its name is read; a null pointer
// yields an empty name.
std::string NameOf(CTransition* pTransition)
{
    std::unique_ptr<CTransition> transition(pTransition);
    // Zero-filled so the result is an empty string when there is no transition or nothing is
    // written.
    char name[100] = {};
    if (transition)
        transition->GetTransitionName(name, sizeof name);
    return name;
}

} // namespace

TEST(LvdevTransitions, ListsNamesTheJobFindsAndPresetNumbersItUses)
{
    const testsupport::ToolRun run = testsupport::RunTool({(testsupport::BinDir() / "lvdev").string(), "transitions"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The factories must be registered before FindTransitionFactory is called; FreeTransitionList
    // releases them at the end.
    LoadBuiltinTransitions();
    // Matches lines such as "  3  Wipe", a left-padded id, two spaces, then the name; headings
    // fail the match and are skipped.
    const std::regex entry(R"(^ *(\d+)  (.+)$)");
    std::istringstream lines(run.output);
    int nTransitions = 0, nPresets = 0;
    bool bPresets = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // Every entry after this heading counts as a preset, so transitions must be listed first.
        if (line.starts_with("Pan/zoom presets"))
            bPresets = true;
        if (!std::regex_match(line, match, entry))
            continue;
        const int id = std::stoi(match[1].str());
        const std::string name = match[2].str();
        if (bPresets) {
            // Ids in each section must run 0, 1, 2 and so on, with no gaps.
            EXPECT_EQ(id, nPresets++);
            ASSERT_NE(CPanZoomEx::GetPanZoomType_Preset(id), nullptr);
            EXPECT_EQ(name, CPanZoomEx::GetPanZoomType_Preset(id)->szName);
            continue;
        }
        EXPECT_EQ(id, nTransitions++);
        const CreateTransitionProc pfnCreate = FindTransitionFactory(name);
        ASSERT_NE(pfnCreate, nullptr) << name;
        // The name's factory and the catalogue's entry for the id must make transitions with the
        // same name.
        EXPECT_EQ(NameOf(pfnCreate()), NameOf(CreateCatalogueTransition(id))) << name;
    }
    // Matching counts show that no transition or preset is missing from the listing.
    EXPECT_EQ(nTransitions, Fadrix_GetTransitionCount());
    EXPECT_EQ(nPresets, CPanZoomEx::GetPanZoomType_PresetCount());
    FreeTransitionList();
}
