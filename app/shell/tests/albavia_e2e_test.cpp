// The built program in separate processes, as a user starts it twice, with its own home, settings,
// cache and runtime folders.
#include "shellcore/registry.h"
#include "testsupport/locations.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include "korrin/dvd_project.h"

#include <QProcess>
#include <QTest>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class AlbaviaProcessTest : public testing::Test {
protected:
    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_home{"HOME", m_scratch.Path().c_str()};
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_scratch / "config").c_str()};
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_scratch / "cache").c_str()};
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_scratch.Path().c_str()};
    testsupport::ScopedEnv m_noConfigDir{"LUMIVANE_CONFIG_DIR", nullptr};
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

    int CountInLog(const std::string& line) const
    {
        std::ifstream file(m_scratch / "cache" / "Lumivane" / "jyx.log");
        std::stringstream stream;
        stream << file.rdbuf();
        const std::string text = stream.str();
        int nFound = 0;
        for (size_t nAt = text.find(line); nAt != std::string::npos; nAt = text.find(line, nAt + 1))
            ++nFound;
        return nFound;
    }

    // Whether the log comes to hold the line at least nTimes within 30 s.
    bool WaitForLog(const std::string& line, int nTimes) const
    {
        return QTest::qWaitFor([&] { return CountInLog(line) >= nTimes; }, 30000);
    }

    static int32_t StoredSetting(const char* pszName)
    {
        CXKRegistrySP holder;
        CXKRegistry* pRegistry = holder.Create(0, 1);
        int32_t nValue = -1;
        if (!pRegistry->OpenKey("Settings") || !pRegistry->Read(pszName, nValue))
            return -1;
        return nValue;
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
    CXKRegistrySP holder;
    ASSERT_TRUE(holder.Create(0, 0)->CreateKey("Settings"));
    ASSERT_TRUE(holder->Write("ExploreBarHeight", int32_t{222}));
    CDVDProject project;
    project.Put_strTempFilePathBase((m_scratch / "cache").string());
    const fs::path trip = m_work / "trip.lmv";
    ASSERT_EQ(project.SaveToFile(trip.string()), 1);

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
