// The built program in separate processes, as a user starts it twice, with its own home, settings,
// cache and runtime folders.
#include "program_test_folders.h"

#include "testsupport/locations.h"
#include "testsupport/tool_run.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class AlbaviaProcessTest : public ProgramFoldersTest {
protected:
    const fs::path m_work = m_scratch / "work";

    void SetUp() override { fs::create_directories(m_work); }

    // Starts albavia in the work folder; the environment above goes with it.
    void Start(QProcess& process, const QStringList& args) const
    {
        process.setProgram(QString::fromStdString((testsupport::BinDir() / "albavia").string()));
        process.setArguments(args);
        process.setWorkingDirectory(QString::fromStdString(m_work.string()));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }

    // Whether the log comes to hold the line at least nTimes within 30 s.
    bool WaitForLog(const std::string& line, int nTimes) const
    {
        return QTest::qWaitFor([&] { return CountInLog(line) >= nTimes; }, 30000);
    }
};

void Kill(QProcess& process)
{
    process.kill();
    process.waitForFinished(10000);
}

} // namespace

TEST_F(AlbaviaProcessTest, ASecondStartHandsItsFileToTheFirstAndAKilledFirstLeavesTheSettings)
{
    StoreSetting("ExploreBarHeight", 222);
    const fs::path trip = SaveEmptyProject(m_work / "trip.lmv");

    QProcess first;
    Start(first, {});
    ASSERT_TRUE(WaitForLog("ScreenRes:", 1)) << "the first start publishes its window";
    const std::string instanceLock = (m_scratch / "lumivane" / "instance.lock").string();
    EXPECT_EQ(testsupport::RunTool({"flock", "-n", instanceLock, "true"}).exitCode, 1)
        << "the running instance holds its lock";

    QProcess second;
    Start(second, {"trip.lmv"});
    ASSERT_TRUE(second.waitForFinished(40000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitForLog("Open project file: " + trip.string(), 1)) << "the first opens the path made absolute";
    EXPECT_TRUE(first.state() == QProcess::Running);

    Kill(first);
    QProcess third;
    Start(third, {});
    EXPECT_TRUE(WaitForLog("ScreenRes:", 2)) << "a start after a killed first comes up as the first";
    EXPECT_EQ(CountInLog("Setup options to default setting"), 0);
    EXPECT_EQ(StoredSetting("ExploreBarHeight"), 222);
    Kill(third);
}
