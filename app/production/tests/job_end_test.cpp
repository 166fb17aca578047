#include "production/job_control.h"
#include "production/job_end.h"

#include "mostrum/cmd_opts.h"
#include "mostrum/cmd_encoder.h"

#include <gtest/gtest.h>

namespace {

// A run of a tool that is nowhere to be found, as a job's stage makes it.
void RunMissingTool()
{
    CCmdEncoder runner;
    CCmdOpts command("lumivane-no-such-tool");
    EXPECT_EQ(runner.Open(command, 0), 0);
}

// The log alone said which tool was missing; the job's own message names it now, and only the
// failure of the job that met it.
TEST(JobEndingTest, AFailureNamesTheToolItsJobCouldNotFind)
{
    CJobControl control;
    const std::string strNamed = "The tool lumivane-no-such-tool is missing";
    {
        CJobEnding ending(control);
        RunMissingTool();
        ending.Fail("Error while encoding the disc menu.");
        EXPECT_EQ(ending.GetEndReason().rfind("Error while encoding the disc menu. " + strNamed, 0), 0u)
            << ending.GetEndReason();
    }
    {
        RunMissingTool(); // an earlier job's
        CJobEnding ending(control);
        ending.Fail("Error while encoding the disc menu.");
        EXPECT_EQ(ending.GetEndReason(), "Error while encoding the disc menu.");
    }
    {
        CJobEnding ending(control);
        RunMissingTool();
        ending.Stop(EJobEnd::Cancelled);
        EXPECT_EQ(ending.GetEndReason(), GetJobEndText(EJobEnd::Cancelled));
    }
}

} // namespace
