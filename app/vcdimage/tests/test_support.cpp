#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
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
            const std::filesystem::path& stdinPath, const std::filesystem::path& workingDir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = stdoutPath.empty() ? "/dev/null" : stdoutPath.string();
    const std::string in = stdinPath.empty() ? "/dev/null" : stdinPath.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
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

std::string ReadText(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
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

std::unique_ptr<MpegSource> FakeSource(uint32_t packets, double playingTime, std::vector<uint32_t> scanPackets)
{
    auto source = std::make_unique<MpegSource>();
    source->bScanned = true;
    source->info.packets = packets;
    source->info.playingTime = playingTime;
    source->info.mpegVersion = 1;
    source->info.video[0].bSeen = true;
    source->info.video[0].verticalSize = 288;
    const double step = scanPackets.size() > 1 ? playingTime / (scanPackets.size() - 1) : 0;
    for (size_t i = 0; i < scanPackets.size(); ++i)
        source->info.video[0].scanPoints.push_back({scanPackets[i], i * step});
    return source;
}

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& to, std::initializer_list<uint8_t> bytes)
{
    to.insert(to.end(), bytes);
}

// One 2324-byte pack: the pack header, then a packet of `id` filling the rest.
Bytes SyntheticPack(uint8_t id, const Bytes& payload)
{
    Bytes pack{0, 0, 1, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01};
    const size_t length = kMpegPacketSize - pack.size() - 6;
    Append(pack, {0, 0, 1, id, uint8_t(length >> 8), uint8_t(length)});
    Bytes body = payload;
    body.resize(length, id == 0xBE ? 0xFF : 0xAA);
    pack.insert(pack.end(), body.begin(), body.end());
    return pack;
}

} // namespace

std::vector<uint8_t> PresentationTimeBytes(double seconds)
{
    const uint64_t t = static_cast<uint64_t>(std::llround(seconds * 90000));
    return {uint8_t(0x21 | ((t >> 29) & 0x0E)), uint8_t(t >> 22), uint8_t(((t >> 14) & 0xFE) | 1), uint8_t(t >> 7),
            uint8_t(((t << 1) & 0xFE) | 1)};
}

std::filesystem::path MakeSyntheticStream(const std::string& name, uint32_t packets, bool bEndWithPadding)
{
    Bytes stream;
    for (uint32_t i = 0; i < packets; ++i) {
        Bytes payload;
        uint8_t id = 0xE0;
        if (bEndWithPadding && i + 1 == packets) {
            id = 0xBE;
        } else if (i % 4 == 3) {
            id = 0xC0;
            payload = PresentationTimeBytes(1 + i * 0.04);
            Append(payload, {0xFF, 0xFD, 0x80, 0x04});
        } else {
            payload = PresentationTimeBytes(1 + i * 0.04);
            if (i % 10 == 0)
                Append(payload, {0, 0, 1, 0xB3, 0x16, 0x01, 0x20, 0x13, 0xFF, 0xFF, 0xE0, 0x18, 0, 0, 1, 0xB8, 0, 8, 0, 0,
                                 0, 0, 1, 0x00, 0x00, 0x08, 0xFF, 0xF8});
        }
        const Bytes pack = SyntheticPack(id, payload);
        stream.insert(stream.end(), pack.begin(), pack.end());
    }
    const std::filesystem::path path = TempDir() / name;
    WriteBytes(path, stream);
    return path;
}

} // namespace vcdtest
