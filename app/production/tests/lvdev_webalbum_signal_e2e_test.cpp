// lvdev webalbum takes SIGINT and SIGTERM as the user's cancel: the album being written goes, nothing
// hidden stays behind, and lvdev ends with the signal's status.
#include "hand_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LvdevWebAlbumSignal, ASignalRemovesTheAlbumBeingWritten)
{
    const testsupport::ScratchFolder folder;
    testsupport::MakeTone(folder / "music.wav", 1);
    menutest::WritePicture(folder / "one.png", 640, 480, 0x00335577);
    // Enough photos that the album is still being written when the signal comes.
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, folder / "music.wav", std::vector<fs::path>(40, folder / "one.png"));
    for (const int nSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(nSignal));
        const fs::path out = folder / ("out" + std::to_string(nSignal));
        const fs::path albums = out / "WebAlbum";
        fs::create_directories(albums);
        // The album's folder being made is the known point at which the signal comes.
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, albums.c_str(), IN_CREATE), 0);

        std::vector<std::string> args = {(testsupport::BinDir() / "lvdev").string(), "webalbum", project.string(),
                                         out.string()};
        const std::string strLog = (folder / "lvdev.log").string();
        const pid_t pid = testsupport::StartTool(args, {"XDG_CACHE_HOME=" + (folder / "cache").string()}, strLog);
        ASSERT_GT(pid, 0);
        int status = 0;
        std::thread waiter([&] {
            waitpid(pid, &status, 0);
            fs::create_directory(albums / "ended"); // wakes the test when lvdev never made its album
        });
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        const ssize_t nRead = read(watch, buffer, sizeof buffer);
        const std::string strMade = nRead > 0 ? reinterpret_cast<const inotify_event*>(buffer)->name : "";
        if (strMade == "Trip")
            kill(pid, nSignal);
        waiter.join();
        close(watch);
        fs::remove(albums / "ended");
        ASSERT_EQ(strMade, "Trip") << testsupport::ReadText(strLog);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + nSignal)
            << "status " << status << ": " << testsupport::ReadText(strLog);
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(out))
            left.push_back(entry.path().lexically_relative(out));
        EXPECT_EQ(left, std::vector<std::string>{"WebAlbum"});
    }
}

} // namespace
