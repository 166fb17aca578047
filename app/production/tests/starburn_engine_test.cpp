// The integrated engine's speed choice, the files its data tree requires and the stages of a burn.
#include "production/starburn_engine.h"
#include "production/starburn_stages.h"

#include "burn/starburn_devices.h"
#include "korrin/dvd_project.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

TEST(StarBurnEngine, WriteSpeedByDiscTypeAndIndexHeldToTheDrive)
{
    const struct {
        int nType, nIndex, nDriveMax, nSpeed;
    } cases[] = {
        {kDiscTypeDVDPlusR, 7, 0, 5540},    // 7 modulo 5 is 2
        {kDiscTypeDVDPlusR, 7, 4000, 4000}, // held to the drive
        {kDiscTypeDVDPlusRW, 1, 0, 3324},
        {kDiscTypeDVDR, 4, 4000, 65535}, // the highest speed is passed on as it is
        {kDiscTypeDVDRWSequential, 3, 0, 11080},
        {kDiscTypeDVDR, 0, 0, 1385},
        {kDiscTypeCDR, 3, 0, 1385}, // not a DVD
    };
    for (const auto& c : cases)
        EXPECT_EQ(StarBurnWriteSpeed(c.nType, c.nIndex, c.nDriveMax), c.nSpeed) << c.nType << " " << c.nIndex;
}

// The data tree names the video files itself: the video manager's IFO and BUP and each title set's IFO,
// titles and BUP must be there; the menus' VOBs are there only with menus.
TEST(StarBurnEngine, TheDataTreeNeedsTheVideoFilesOfTheFolder)
{
    const struct {
        const char* what;
        std::vector<std::string> files;
        const char* missing; // empty: the check passes and genisoimage is asked
    } cases[] = {
        {"no video manager", {"VTS_01_0.IFO", "VTS_01_1.VOB", "VTS_01_0.BUP", "VIDEO_TS.BUP"}, "VIDEO_TS.IFO"},
        {"no title set", {"VIDEO_TS.IFO", "VIDEO_TS.BUP"}, "VTS_01_0.IFO"},
        {"a title set without titles",
         {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_0.BUP"},
         "VTS_01_1.VOB"},
        {"a title set without its backup",
         {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_1.VOB"},
         "VTS_01_0.BUP"},
        {"without menus", {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_1.VOB", "VTS_01_0.BUP"}, ""},
    };
    for (const auto& c : cases) {
        testsupport::ScratchFolder folder;
        std::filesystem::create_directories(folder / "DVD_Folder/VIDEO_TS");
        for (const std::string& name : c.files)
            folder.Write("DVD_Folder/VIDEO_TS/" + name, "x");
        CDVDProject project;
        project.GetOptionsData()->optUDFData.bSaveOriginalFiles = 1;
        std::string strError;
        const auto tree =
            StarBurnEngine_BuildTree(project, (folder / "DVD_Folder").string(), folder.Path().string(), strError);
        EXPECT_EQ(tree, nullptr) << c.what; // the stand-in files are no DVD-Video that genisoimage takes
        if (*c.missing != '\0')
            EXPECT_NE(strError.find(std::string(c.missing) + " is missing"), std::string::npos) << c.what << strError;
        else
            EXPECT_NE(strError.find("genisoimage"), std::string::npos) << c.what << strError;
    }
}

namespace {

TEST(StarBurnEngine, TheDrivesPhasesBecomeTheDialogsStages)
{
    using P = BurnPhase;
    const struct {
        const char* pszWhat;
        bool bPlusRW;
        std::vector<BurnPhase> phases;
        bool bSucceeded;
        std::vector<UINT> posted;
    } cases[] = {
        {"a blank DVD-R",
         false,
         {P::Writing, P::Writing, P::Padding, P::ClosingTrack, P::LeadOut, P::ClosingSession},
         true,
         {6024, 6025, 6026, 6027}},
        {"a DVD+RW formatted first",
         true,
         {P::Formatting, P::Formatting, P::Writing, P::ClosingTrack},
         true,
         {6028, 6029, 6024, 6025, 6026, 6027}},
        {"a DVD-RW formatted first", false, {P::Formatting, P::Writing}, true, {6030, 6031, 6024, 6025}},
        {"a burn that fails while writing", false, {P::Writing}, false, {6024, 6025}},
        {"a burn that fails closing", false, {P::Writing, P::ClosingTrack}, false, {6024, 6025, 6026}},
    };
    for (const auto& c : cases) {
        std::vector<UINT> posted;
        const HWND hWnd = CreateMessageWindow(0, [&posted](CMessage& message) {
            posted.push_back(message.nMessage);
            return LRESULT{0};
        });
        CStarBurnStages stages(hWnd, c.bPlusRW);
        for (BurnPhase phase : c.phases)
            stages.OnPhase(phase);
        stages.End(c.bSucceeded);
        PumpMessages();
        DestroyMessageWindow(hWnd);
        EXPECT_EQ(posted, c.posted) << c.pszWhat;
    }
}

} // namespace
