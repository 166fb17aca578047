/*
 * Exercises RunTool, mostly through a shell wrapper. The exit code, the output and the error text
 * come back separately. Options send standard input and output to files, set the working folder
 * and the environment, join errors into the output in their order, and bound the run with a
 * timeout. A run that cannot start, dies of a signal or runs out of time gives exit code -1, with
 * the reason in errors. ToolAnswer gives the output without its line break, and only for a run
 * that succeeded.
 */
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// sh -c lets each test set up exit codes, both streams, signals and files in one line of script.
ToolRun Shell(const std::string& script, const ToolOptions& options = {})
{
    return RunTool({"sh", "-c", script}, options);
}

} // namespace

TEST(RunTool, KeepsExitCodeOutputAndErrorsApart)
{
    const ToolRun run = Shell("printf out; printf err >&2; exit 3");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "out");
    EXPECT_EQ(run.errors, "err");
}

TEST(RunTool, ReadsMoreOutputThanAPipeHolds)
{
    // Both streams well past a pipe's 64 KiB at once: a reader that drains one only would hang.
    const ToolRun run =
        Shell("head -c 300000 /dev/zero | tr '\\0' o & head -c 300000 /dev/zero | tr '\\0' e >&2; wait");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, std::string(300000, 'o'));
    EXPECT_EQ(run.errors, std::string(300000, 'e'));
}

TEST(RunTool, RedirectsAndRunsWhereAsked)
{
    const ScratchFolder folder;
    const auto input = folder.Write("in.txt", "from a file");
    ToolOptions options;
    options.stdinPath = input;
    options.stdoutPath = folder / "out.txt";
    options.workingDir = folder.Path();
    options.environment = {"LUMIVANE_TOOL_RUN_TEST=set", "HOME=/nowhere"};
    const ToolRun run = Shell("cat; echo; pwd; echo \"$LUMIVANE_TOOL_RUN_TEST $HOME\"", options);
    EXPECT_EQ(run.exitCode, 0);
    // With stdoutPath set the output goes to the file, so the captured output stays empty.
    EXPECT_EQ(run.output, "");
    // cat copies in.txt, echo ends its line, pwd shows the working folder, and the last line shows
    // that both environment values reached the tool.
    EXPECT_EQ(ReadText(folder / "out.txt"), "from a file\n" + folder.Path().string() + "\nset /nowhere\n");
}

TEST(RunTool, JoinsErrorsToTheOutputInOrderWhenAsked)
{
    ToolOptions options;
    options.errorsIntoOutput = true;
    const ToolRun piped = Shell("echo 1; echo 2 >&2; echo 3", options);
    // The error line lands between the two output lines, in the order written, and nothing is left
    // for errors.
    EXPECT_EQ(piped.output, "1\n2\n3\n");
    EXPECT_EQ(piped.errors, "");

    const ScratchFolder folder;
    options.stdoutPath = folder / "log.txt";
    Shell("echo 1; echo 2 >&2", options);
    EXPECT_EQ(ReadText(folder / "log.txt"), "1\n2\n");
}

TEST(RunTool, StandardInputIsEmptyUnlessGiven)
{
    // Without stdinPath the tool reads an empty input, so wc counts 0 bytes instead of waiting for
    // input.
    EXPECT_EQ(Shell("wc -c").output, "0\n");
}

TEST(RunTool, FailuresToRunCountAsFailed)
{
    const ToolRun missing = RunTool({"lumivane-no-such-tool"});
    EXPECT_EQ(missing.exitCode, -1);
    EXPECT_NE(missing.errors.find("cannot start lumivane-no-such-tool"), std::string::npos) << missing.errors;

    // The shell sends TERM to itself, so a death by signal also counts as -1.
    EXPECT_EQ(Shell("kill -TERM $$").exitCode, -1);

    ToolOptions options;
    options.timeout = std::chrono::seconds(1);
    // exec makes the sleep itself the process that runs, 30 seconds against a one-second limit.
    const ToolRun hung = Shell("exec sleep 30", options);
    EXPECT_EQ(hung.exitCode, -1);
    EXPECT_NE(hung.errors.find("did not finish in time"), std::string::npos) << hung.errors;
}

TEST(ToolAnswer, IsTheOutputOnOneLineOrNothingOnFailure)
{
    EXPECT_EQ(ToolAnswer({"sh", "-c", "printf '320,240\\n'"}), "320,240");
    // Output from a failed run is dropped, even when some was written.
    EXPECT_EQ(ToolAnswer({"sh", "-c", "echo partial; exit 1"}), "");
}
