#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace vcdtest {

namespace {

struct TempFolder {
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vcdimage-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

const std::filesystem::path& TempDir()
{
    static TempFolder folder;
    return folder.path;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunTool(const std::vector<std::string>& argv, const std::filesystem::path& stdoutPath,
            const std::filesystem::path& stdinPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = stdoutPath.empty() ? "/dev/null" : stdoutPath.string();
    const std::string in = stdinPath.empty() ? "/dev/null" : stdinPath.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool HaveTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= folders.size()) {
        const size_t end = std::min(folders.find(':', begin), folders.size());
        if (access((folders.substr(begin, end - begin) + "/" + name).c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

std::filesystem::path MakeVideoFixture(const std::string& target, int seconds, const std::string& pattern)
{
    const std::filesystem::path path = TempDir() / (target + "-" + std::to_string(seconds) + "-" + pattern + ".mpg");
    if (std::filesystem::exists(path))
        return path;
    const std::string duration = std::to_string(seconds);
    const int status = RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                pattern + "=duration=" + duration + ":size=352x288:rate=25", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=" + duration, "-target", target, path.string()});
    EXPECT_EQ(0, status) << "ffmpeg -target " << target;
    return path;
}

std::filesystem::path MakeStillFixture(bool bSvcd, const std::string& pattern)
{
    const std::string name = std::string(bSvcd ? "still-svcd-" : "still-vcd-") + pattern;
    const std::filesystem::path y4m = TempDir() / (name + ".y4m");
    const std::filesystem::path elementary = TempDir() / (name + ".m2v");
    const std::filesystem::path path = TempDir() / (name + ".mpg");
    if (std::filesystem::exists(path))
        return path;
    const std::string size = bSvcd ? "704x576" : "352x288";
    EXPECT_EQ(0, RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", pattern + "=size=" + size, "-frames:v",
                          "1", "-pix_fmt", "yuv420p", "-f", "yuv4mpegpipe", y4m.string()}));
    const std::string format = bSvcd ? "7" : "6";
    EXPECT_EQ(0, RunTool({"mpeg2enc", "-v", "0", "-f", format, "-a", "2", "-o", elementary.string()}, {}, y4m));
    EXPECT_EQ(0, RunTool({"mplex", "-v", "0", "-f", format, "-o", path.string(), elementary.string()}));
    return path;
}

} // namespace vcdtest
