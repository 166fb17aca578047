// The DVD folder's way out: the writer the burn view chose must come with its engine, or the job fails
// instead of writing something else than the user asked for.
#include "production/dvd_output.h"

#include "production/job_control.h"
#include "production/nero_engine.h"

#include "job_test_support.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

// Each case pairs a writer choice with an engine that is missing or not connected. Every case must
// end as Failed with that case's message and leave no disc.iso behind.
TEST(DvdOutput, AChosenWriterWithoutItsEngineFailsAndWritesNothing)
{
    testsupport::ScratchFolder folder;
    // This engine is default-constructed and never connected, so it serves the case of an engine
    // that is present but not connected.
    CNeroEngine unconnected;
    const struct {
        const char* what;
        EDvdWriter eWriter;
        CNeroEngine* pNero;
        const char* pszSays;
    } cases[] = {
        {"no external engine", EDvdWriter::External, nullptr, "The external burning engine is not connected."},
        {"an external engine not connected", EDvdWriter::External, &unconnected,
         "The external burning engine is not connected."},
        {"no integrated recorders", EDvdWriter::Integrated, nullptr,
         "No recorder of the integrated burning engine was chosen."},
        {"no recorder engine", EDvdWriter::Recorder, nullptr, "No recorder of the burning engine was chosen."},
    };
    // SCOPED_TRACE labels any failure with the case's description. Each case builds a fresh
    // project, prompter and settings, so nothing carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDVDProject project;
        jobtest::RecordingPrompter prompter;
        DVDJobSettings settings;
        settings.eWriter = c.eWriter;
        settings.pNeroEngine = c.pNero;
        settings.strIsoPath = (folder / "disc.iso").string();
        // Burning and the disc image are both switched on, so the missing file shows that the
        // writer's failure also stops the image from being written to strIsoPath.
        project.GetOptionsData()->optRecorderData.bOutputBurnDVD = 1;
        project.GetOptionsData()->optRecorderData.bOutputDiscImage = 1;
        CDVDOutput output(project, TheJobControl(), prompter, settings, folder.Path().string(),
                          (folder / "DVD_Folder").string());
        EXPECT_EQ(output.Run(), EJobEnd::Failed);
        EXPECT_EQ(output.GetError(), c.pszSays);
        EXPECT_FALSE(std::filesystem::exists(folder / "disc.iso"));
    }
}
