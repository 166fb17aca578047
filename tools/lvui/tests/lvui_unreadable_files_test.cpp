// A view asked to show a file that cannot be read ends with one line on stderr that names the file and
// says why, and status 1: never a crash while the half-built view is taken down, never a picture of an
// empty project as if it were the file's.
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first `size` bytes of `whole` as `cut`.
void CutAt(const fs::path& whole, const fs::path& cut, size_t size)
{
    std::vector<uint8_t> bytes = testsupport::ReadBytes(whole);
    ASSERT_LT(size, bytes.size());
    bytes.resize(size);
    testsupport::WriteBytes(cut, bytes);
}

size_t FirstPacket(const fs::path& media, const char* entry)
{
    const auto packets = testsupport::Ffprobe(media, "packet=pos,size");
    return packets.count(entry) && !packets.at(entry).empty() ? std::stoul(packets.at(entry).front()) : 0;
}

const std::vector<std::string> kPicture = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "2"};

std::vector<std::string> Encoded(std::vector<std::string> codec)
{
    std::vector<std::string> args = kPicture;
    args.insert(args.end(), codec.begin(), codec.end());
    return args;
}

struct Unreadable {
    const char* name;
    const char* why; // what the refusal of it as a clip says
    void (*make)(const fs::path& folder, const fs::path& file);
};

const Unreadable kFiles[] = {
    // Its first picture is whole, but the index a recorder writes last (moov) is not there.
    {"cut.mp4", "it is not a video file that can be opened",
     [](const fs::path& folder, const fs::path& file) {
         const fs::path whole = testsupport::Ffmpeg(folder / "whole.mp4", Encoded({"-c:v", "libx264"}));
         CutAt(whole, file, FirstPacket(whole, "pos") + FirstPacket(whole, "size"));
     }},
    {"cut.webm", "no picture of it can be decoded",
     [](const fs::path& folder, const fs::path& file) {
         const fs::path whole = testsupport::Ffmpeg(folder / "whole.webm", Encoded({"-c:v", "libvpx"}));
         CutAt(whole, file, FirstPacket(whole, "pos"));
     }},
    {"empty.mp4", "the file is empty", [](const fs::path&, const fs::path& file) { testsupport::WriteText(file, ""); }},
    {"notes.mp4", "it is not a video file that can be opened",
     [](const fs::path&, const fs::path& file) { testsupport::WriteText(file, "Bring the tripod.\n"); }},
    {"gone.mp4", "the file is missing", [](const fs::path&, const fs::path&) {}},
};

// The views that take a project (after "--project"); the video sheet takes a clip too.
const char* const kProjectViews[] = {
    "organize",  "options-page", "theme-page",    "preview-tab",        "video-sheet",     "photo-editor",
    "preview",   "menu-page",    "menu-music",    "menu-text",          "menu-background", "menu-navigation",
    "menu-play", "timeline",     "photo-options", "transition-options",
};

class LvuiUnreadableFiles : public ::testing::Test {
protected:
    LvuiUnreadableFiles()
    {
        for (const char* folder : {"config", "cache", "run"})
            fs::create_directories(m_folder / folder);
        fs::permissions(m_folder / "run", fs::perms::owner_all, fs::perm_options::replace);
        // A project of no album: the clip views make a video album for the clip.
        m_project = m_folder.Write("none.lmv", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Pictavo_Project version=\"7.00\" album_count=\"0\"/>\n");
        for (const Unreadable& file : kFiles)
            file.make(m_folder.Path(), m_folder / file.name);
    }

    // lvui shot with these arguments and the picture's path after them; no picture of an earlier
    // shot is left there.
    testsupport::ToolRun Shot(std::vector<std::string> args) const
    {
        fs::remove(Picture());
        args.insert(args.begin(), {(testsupport::BinDir() / "lvui").string(), "shot"});
        args.push_back(Picture().string());
        return testsupport::RunTool(
            args, {.environment = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (m_folder / "config").string(),
                                   "XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                   "XDG_RUNTIME_DIR=" + (m_folder / "run").string()}});
    }
    fs::path Picture() const { return m_folder / "shot.png"; }

    testsupport::ScratchFolder m_folder;
    fs::path m_project;
};

TEST_F(LvuiUnreadableFiles, AClipIsRefusedWithItsFileNamedAndWhy)
{
    for (const Unreadable& file : kFiles) {
        const std::string strFile = (m_folder / file.name).string();
        SCOPED_TRACE(file.name);
        const testsupport::ToolRun run = Shot({"video-sheet", "--project", m_project.string(), "--clip", strFile});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, "lvui: cannot read the clip " + strFile + ": " + file.why + "\n");
        EXPECT_FALSE(fs::exists(Picture()));
    }
    // The same view shows a whole clip: what it refuses is the file.
    const fs::path whole = m_folder / "whole.mp4";
    const testsupport::ToolRun run = Shot({"video-sheet", "--project", m_project.string(), "--clip", whole.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto picture = testsupport::Ffprobe(Picture(), "stream=width,height");
    EXPECT_EQ(picture.at("width"), std::vector<std::string>{"1010"});
    EXPECT_EQ(picture.at("height"), std::vector<std::string>{"640"});
}

// Each view that takes a project refuses one of the files, in turn, naming it and why: the reader's
// own words follow the name.
TEST_F(LvuiUnreadableFiles, AProjectIsRefusedWithItsFileNamedAndWhy)
{
    size_t nFile = 0;
    for (const char* pszView : kProjectViews) {
        const Unreadable& file = kFiles[nFile++ % std::size(kFiles)];
        const std::string strFile = (m_folder / file.name).string();
        SCOPED_TRACE(std::string(pszView) + ", " + file.name);
        const testsupport::ToolRun run = Shot({pszView, "--project", strFile});
        EXPECT_EQ(run.exitCode, 1);
        const std::string strStart = "lvui: cannot read the project " + strFile + ":";
        EXPECT_EQ(run.errors.rfind(strStart, 0), 0u) << run.errors;
        EXPECT_GT(run.errors.size(), strStart.size() + 2) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        EXPECT_FALSE(fs::exists(Picture()));
    }
}

} // namespace
