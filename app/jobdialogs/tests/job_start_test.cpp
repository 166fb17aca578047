/*
 * Checks the start of a burn job: a second press finding the shared flag held, when free disk
 * space warns against the estimate, and how output choices and a typed image path are checked,
 * cleaned and stored.
 */
#include "jobdialogs/job_start.h"

#include "korrin/dvd_project.h"
#include "korrin/single_flag.h"
#include "shellcore/app_settings.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(JobStart, ASecondPressFindsTheFlagHeld)
{
    CQRXSingleFlag flag("ButtonBurnWritePressedTest");
    CBurnWriteGuard first(flag);
    EXPECT_FALSE(first.IsReentered());
    {
        // The inner guard on the same flag reports re-entry and a count of 2, and leaving its
        // scope brings the count back to 1.
        CBurnWriteGuard second(flag);
        EXPECT_TRUE(second.IsReentered());
        EXPECT_EQ(second.GetCount(), 2);
    }
    EXPECT_EQ(flag.GetRefCount(), 1);
}

TEST(JobStart, DiskSpaceWarnsFromThreeTimesTheEstimateWithATenthMore)
{
    constexpr uint64_t kMB = 1024 * 1024;
    const struct {
        uint64_t nFreeMB, nEstimateMB;
        bool bWarn;
    } cases[] = {{1000, 303, false}, {1000, 304, true}, {0, 0, false}, {0, 1, true}};
    // Free space is nFreeMB plus one byte short of another MB. At 3.3 times the estimate, 303 MB
    // needs 999.9 and stays under, 304 needs 1003.2 and warns, and with nothing free only a zero
    // estimate passes.
    for (const auto& c : cases)
        EXPECT_EQ(NeedsDiskSpaceWarning(c.nFreeMB * kMB + kMB - 1, c.nEstimateMB), c.bWarn) << c.nEstimateMB;
}

TEST(JobStart, OutputTargetsAndTheImagePath)
{
    testsupport::ScratchFolder temp;
    // HOME points at the scratch folder, so the relative "rel/disc.iso" is expected to land under
    // it.
    testsupport::ScopedEnv home{"HOME", temp.Path().c_str()};
    const std::string strTemp = temp.Path().string();
    const struct {
        int bBurn, bImage;
        std::string strTyped;
        EImageKind eKind;
        uint32_t nRefusal;
        std::string strStored; // empty: unchanged
    } cases[] = {
        {0, 0, strTemp + "/a.iso", EImageKind::DvdIso, 136, ""},
        {1, 1, "", EImageKind::DvdIso, 140, ""},
        {1, 0, "", EImageKind::DvdIso, 0, ""},
        {0, 1, strTemp + "/my:dvd/out?.iso", EImageKind::DvdIso, 0, strTemp + "/my_dvd/out_.iso"},
        {0, 1, "rel/disc.iso", EImageKind::DvdIso, 0, strTemp + "/rel/disc.iso"},
        {0, 1, strTemp + "/vcd/Out.CUE", EImageKind::VcdCue, 0, strTemp + "/vcd/Out.CUE"},
        {0, 1, strTemp + "/vcd/out.bin", EImageKind::VcdCue, 57405, ""},
    };
    for (const auto& c : cases) {
        _RECORDER_OPTIONS_DATA recorder;
        recorder.bOutputBurnDVD = c.bBurn;
        recorder.bOutputDiscImage = c.bImage;
        recorder.szISOFileName = "before";
        std::string strPath = c.strTyped, strError;
        EXPECT_EQ(CheckOutputTargets(recorder, strPath, c.eKind, strError), c.nRefusal) << c.strTyped << strError;
        // Otherwise the cleaned path (":" and "?" become "_") must replace "before" in both
        // strPath and the recorder, and its folder must now exist.
        if (c.strStored.empty())
            continue;
        EXPECT_EQ(strPath, c.strStored);
        EXPECT_EQ(recorder.szISOFileName, c.strStored);
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.strStored).parent_path())) << c.strStored;
    }
    EXPECT_EQ(GetBinPathOfCue("/T/Vcd/Out.CUE"), "/T/Vcd/Out.bin");
}

} // namespace
