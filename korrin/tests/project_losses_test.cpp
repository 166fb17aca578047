// Damaged project files: the reader keeps what the file holds, whatever its counts say, and names
// everything it has to leave out, so that nobody saves over the file without knowing.
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"

#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::ReadText;
using testsupport::WriteText;

// "noise" stands for music the decoder refuses; every other song plays for a minute.
uint32_t DurationByName(const std::string& strPath)
{
    // The zero returned for any path containing "noise" is what makes noise.mp3 count as
    // unplayable in the cases below, while song.mp3 and every other path get 60000.
    return strPath.find("noise") != std::string::npos ? 0 : 60000;
}

class ProjectLossesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The duration hook is a free, process-wide setting, so TearDown puts it back to nullptr
        // and it does not carry over into other tests.
        SetMusicDurationProc(DurationByName);
        // Each file the cases treat as present gets one byte. gone.mp3, gone.wav and gone.jpg are
        // never written, and that is what makes them missing.
        for (const char* name : {"a.jpg", "b.jpg", "song.mp3", "noise.mp3"})
            WriteText(m_dir / name, "x");
    }
    void TearDown() override { SetMusicDurationProc(nullptr); }

    // A photo album element with the given attributes and children.
    std::string Album(const std::string& attributes, const std::string& children = "") const
    {
        // Attributes are pasted verbatim, so a case can leave out id or type, or give a malformed
        // value, just through the string it passes.
        return "<Album_Data " + attributes + ">" + children + "</Album_Data>";
    }
    std::string Photo(const std::string& attributes, const std::string& file) const
    {
        // The file name is made into a path under the scratch folder, so a.jpg and b.jpg resolve
        // to the files SetUp wrote.
        return "<Image_Data " + attributes + "><File_Name>" + (m_dir / file).string() + "</File_Name></Image_Data>";
    }
    std::string Music(const std::string& id, const std::string& file) const
    {
        return "<Background_Music id=\"" + id + "\">" + (m_dir / file).string() + "</Background_Music>";
    }

    // m_dir must be declared before m_cache: members are initialised in declaration order, and
    // m_cache's initializer uses m_dir.
    testsupport::ScratchFolder m_dir;
    // Sets XDG_CACHE_HOME to a folder inside the scratch folder, so any cache the reader writes
    // lands there.
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
};

TEST_F(ProjectLossesTest, DamagedFilesKeepWhatTheyHoldAndNameWhatIsLeftOut)
{
    // Two well-formed albums with ids 0 and 1. The count cases pair them with each kind of bad
    // album_count to show the count is ignored: both albums are read and nothing is lost.
    const std::string two =
        Album("id=\"0\" type=\"stillimage\" name=\"first\"") + Album("id=\"1\" type=\"stillimage\" name=\"second\"");
    struct Case {
        const char* label;
        std::string root;   // attributes of the root
        std::string albums; // its album elements
        int nAlbums;        // albums read
        const char* lost;   // a part of the first loss named; nullptr: nothing lost
    } cases[] = {
        {"count missing", "", two, 2, nullptr},
        {"count empty", "album_count=\"\"", two, 2, nullptr},
        {"count not a number", "album_count=\"two\"", two, 2, nullptr},
        {"count too small", "album_count=\"1\"", two, 2, nullptr},
        {"count negative", "album_count=\"-3\"", two, 2, nullptr},
        {"count out of range", "album_count=\"99999999999\"", two, 2, nullptr},
        {"ids with a gap", "album_count=\"2\"",
         Album("id=\"0\" type=\"stillimage\"") + Album("id=\"7\" type=\"movie\""), 2, nullptr},
        {"id not a number", "album_count=\"2\"",
         Album("id=\"0\" type=\"stillimage\"") + Album("id=\"one\" type=\"stillimage\""), 1, "\"one\""},
        {"id with a leading zero", "album_count=\"2\"",
         Album("id=\"0\" type=\"stillimage\"") + Album("id=\"01\" type=\"stillimage\""), 1, "\"01\""},
        {"id negative", "album_count=\"2\"",
         Album("id=\"0\" type=\"stillimage\"") + Album("id=\"-1\" type=\"stillimage\""), 1, "\"-1\""},
        {"id missing", "album_count=\"2\"", Album("id=\"0\" type=\"stillimage\"") + Album("type=\"stillimage\""), 1,
         "without an id"},
        {"id twice", "album_count=\"2\"", Album("id=\"0\" type=\"stillimage\"") + Album("id=\"0\" type=\"stillimage\""),
         1, "second element"},
        {"type unknown", "album_count=\"2\"", Album("id=\"0\" type=\"stillimage\"") + Album("id=\"1\" type=\"slides\""),
         1, "unknown type \"slides\""},
        {"type missing", "album_count=\"2\"", Album("id=\"0\" type=\"stillimage\"") + Album("id=\"1\""), 1,
         "unknown type \"\""},
        {"photos counted wrong", "",
         Album("id=\"0\" type=\"stillimage\" image_count=\"1\"",
               Photo("id=\"0\" angle=\"0\"", "a.jpg") + Photo("id=\"4\" angle=\"0\"", "b.jpg")),
         1, nullptr},
        {"photo id damaged", "",
         Album("id=\"0\" type=\"stillimage\"",
               Photo("id=\"0\" angle=\"0\"", "a.jpg") + Photo("id=\"x\" angle=\"0\"", "b.jpg")),
         1, "Image_Data: an element with the id \"x\""},
        {"photo without an angle", "", Album("id=\"0\" type=\"stillimage\"", Photo("id=\"0\"", "a.jpg")), 1,
         "a photo without an angle"},
        {"music missing", "", Album("id=\"0\" type=\"stillimage\"", Music("0", "gone.mp3")), 1,
         "gone.mp3: the file is missing"},
        {"voice note missing", "",
         Album("id=\"0\" type=\"stillimage\"", "<Image_Data id=\"0\" angle=\"0\"><Annotation file=\"" +
                                                   (m_dir / "gone.wav").string() + "\"/></Image_Data>"),
         1, "gone.wav: the file is missing"},
        {"music refused by the decoder", "", Album("id=\"0\" type=\"stillimage\"", Music("0", "noise.mp3")), 1,
         "noise.mp3: the music cannot be played"},
        {"sprite of an unknown kind", "",
         Album("id=\"0\" type=\"stillimage\"", "<Sprite_Data id=\"0\" type=\"video\"><video/></Sprite_Data>"), 1,
         "unknown type \"video\""},
        {"menu picture id damaged", "", "<DVD_Menu><Background_Image id=\"a\">bg.jpg</Background_Image></DVD_Menu>", 0,
         "Background_Image"},
    };
    // Each case rewrites p.lmv and opens it with a fresh project. The last argument false keeps
    // missing photos rather than removing them, so only the damage under test can cause a loss.
    for (const Case& c : cases) {
        WriteText(m_dir / "p.lmv", "<Pictavo_Project " + c.root + ">" + c.albums + "</Pictavo_Project>");
        CDVDProject project;
        std::vector<std::string> missing;
        // A damaged but parseable file still opens with 1. Get_bLastOpenUnreadable being false
        // separates it from a file whose XML cannot be read at all.
        ASSERT_EQ(project.OpenFromFile(m_dir / "p.lmv", missing, false), 1) << c.label;
        EXPECT_FALSE(project.Get_bLastOpenUnreadable()) << c.label;
        EXPECT_EQ(project.GetAlbumCount(), c.nAlbums) << c.label;
        // The lossy flag is set exactly when the case expects a named loss. For example, "count
        // too small" reads 2 albums despite album_count 1, and "ids with a gap" reads ids 0 and 7,
        // and neither is lossy.
        EXPECT_EQ(project.Get_bLastOpenLossy(), c.lost != nullptr) << c.label;
        if (c.lost) {
            ASSERT_FALSE(project.GetLastOpenLosses().empty()) << c.label;
            // Only the first loss is checked. Its text quotes the offending value, such as
            // "\"one\"", or names the element, such as "Background_Image", so the user can tell
            // what was dropped.
            EXPECT_NE(project.GetLastOpenLosses().front().find(c.lost), std::string::npos)
                << c.label << ": " << project.GetLastOpenLosses().front();
        }
    }
}

TEST_F(ProjectLossesTest, AllPhotosOfAMiscountedAlbumAreReadInIdOrder)
{
    // Both counts are wrong (album_count 0, image_count -1), and the photo ids 9 and 2 appear out
    // of order in the file.
    WriteText(m_dir / "p.lmv",
              "<Pictavo_Project album_count=\"0\">" +
                  Album("id=\"0\" type=\"stillimage\" image_count=\"-1\"",
                        Photo("id=\"9\" angle=\"0\"", "b.jpg") + Photo("id=\"2\" angle=\"0\"", "a.jpg")) +
                  "</Pictavo_Project>");
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(m_dir / "p.lmv", missing, false);
    ASSERT_EQ(project.GetAlbumCount(), 1);
    // The dynamic_cast checks that type "stillimage" produced a photo album and not another album
    // kind.
    const auto* album = dynamic_cast<const CDVDAlbumImage*>(project.GetDVDAlbumArray()[0]);
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->GetDVDImageCount(), 2);
    // a.jpg, with id 2, comes first although it is second in the file, so photos are ordered by
    // id. The gap from 2 to 9 is not treated as a loss.
    EXPECT_EQ(album->GetDVDImageArray()[0]->Get_strPathName(), (m_dir / "a.jpg").string());
    EXPECT_EQ(album->GetDVDImageArray()[1]->Get_strPathName(), (m_dir / "b.jpg").string());
    EXPECT_FALSE(project.Get_bLastOpenLossy());
}

// Missing photos stay in their album unless the caller asks to remove them; only a removal loses them.
TEST_F(ProjectLossesTest, MissingPhotosAreLostOnlyWhenRemoved)
{
    WriteText(m_dir / "p.lmv", "<Pictavo_Project>" +
                                   Album("id=\"0\" type=\"stillimage\"", Photo("id=\"0\" angle=\"0\"", "gone.jpg")) +
                                   "</Pictavo_Project>");
    // Both passes must report gone.jpg in `missing`. Only bRemove true makes the open lossy,
    // because only then is the photo dropped from its album.
    for (const bool bRemove : {false, true}) {
        CDVDProject project;
        std::vector<std::string> missing;
        project.OpenFromFile(m_dir / "p.lmv", missing, bRemove);
        EXPECT_EQ(missing, std::vector<std::string>{(m_dir / "gone.jpg").string()}) << bRemove;
        EXPECT_EQ(project.Get_bLastOpenLossy(), bRemove);
    }
}

TEST_F(ProjectLossesTest, UnreadableFileIsLossyAndANewProjectIsNot)
{
    // The element is cut off, so the file cannot be parsed at all.
    WriteText(m_dir / "broken.lmv", "<Pictavo_Project><Album_Data");
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(m_dir / "broken.lmv", missing, false);
    EXPECT_TRUE(project.Get_bLastOpenLossy());
    // Exactly one loss, naming the file itself, because nothing inside it could be read.
    ASSERT_EQ(project.GetLastOpenLosses().size(), 1u);
    EXPECT_NE(project.GetLastOpenLosses().front().find("broken.lmv"), std::string::npos);
    // NewProject clears both the flag and the list, so a fresh project is not held to the previous
    // open's losses.
    project.NewProject();
    EXPECT_FALSE(project.Get_bLastOpenLossy());
    EXPECT_TRUE(project.GetLastOpenLosses().empty());
}

// A project whose music is gone: opening it loses the music, so its file must not be written over.
class LossySaveTest : public ProjectLossesTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the duration hook and a.jpg exist before the project file
        // is written.
        ProjectLossesTest::SetUp();
        WriteText(m_path, m_strText);
    }

    // Initialised from m_dir, which the base class constructs before any member of this class.
    const fs::path m_path = m_dir / "lossy.lmv";
    // One album with missing music (gone.mp3) and a present photo (a.jpg): opening it keeps the
    // photo but loses the music.
    const std::string m_strText =
        "<Pictavo_Project album_count=\"1\">" +
        Album("id=\"0\" type=\"stillimage\"", Music("0", "gone.mp3") + Photo("id=\"0\" angle=\"0\"", "a.jpg")) +
        "</Pictavo_Project>";
};

TEST_F(LossySaveTest, SavingOverTheFileIsRefusedUnderAnyNameUntilTheUserAccepts)
{
    // A symbolic link, a hard link and a path through "." all name the same file, and the refusal
    // must hold for each of these spellings.
    fs::create_symlink(m_path, m_dir / "link.lmv");
    fs::create_hard_link(m_path, m_dir / "hard.lmv");
    struct Case {
        fs::path target;
        bool bSaved;
    } cases[] = {
        {m_path, false},
        {m_dir / "link.lmv", false},
        {m_dir / "hard.lmv", false},
        {m_dir / "." / "lossy.lmv", false},
        {m_dir / "elsewhere.lmv", true},
    };
    // One project is opened once and reused for all cases, so neither a refused save nor a save
    // elsewhere may clear its lossy state.
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(m_path, missing, false);
    ASSERT_TRUE(project.Get_bLastOpenLossy());
    for (const Case& c : cases) {
        // IsSaveOverLossyOpen is true exactly when SaveToFile returns 0 for the same target.
        EXPECT_EQ(project.IsSaveOverLossyOpen(c.target), !c.bSaved) << c.target;
        EXPECT_EQ(project.SaveToFile(c.target), c.bSaved ? 1 : 0) << c.target;
        // The original must stay byte for byte the same after every case. A write through the hard
        // link would change m_path's contents too.
        EXPECT_EQ(ReadText(m_path), m_strText) << c.target;
    }
    // The save to a new file did happen and kept the surviving photo.
    EXPECT_NE(ReadText(m_dir / "elsewhere.lmv").find("a.jpg"), std::string::npos);

    // Once the losses are accepted, saving over the original succeeds, and the written file no
    // longer names gone.mp3, so the loss becomes permanent.
    project.AcceptLastOpenLosses();
    ASSERT_EQ(project.SaveToFile(m_path), 1);
    EXPECT_EQ(ReadText(m_path).find("gone.mp3"), std::string::npos);
}

TEST_F(LossySaveTest, UnreadableFilesAreNotSavedOverAndWholeOnesAre)
{
    struct Case {
        const char* text;
        bool bSaved;
    } cases[] = {
        {"<Pictavo_Project><Album_Data", false},
        {"<Pictavo_Project album_count=\"0\"/>", true},
    };
    for (const Case& c : cases) {
        WriteText(m_path, c.text);
        CDVDProject project;
        std::vector<std::string> missing;
        project.OpenFromFile(m_path, missing, false);
        EXPECT_EQ(project.SaveToFile(m_path), c.bSaved ? 1 : 0) << c.text;
        // The file keeps its text exactly when the save is refused. The self-closing project with
        // album_count 0 opens with no loss, so it may be saved over.
        EXPECT_EQ(ReadText(m_path) == c.text, !c.bSaved) << c.text;
    }
}

TEST_F(LossySaveTest, LvdevResaveListsTheLossesAndWritesOverOnlyWhenAccepted)
{
    // The command-line tool is run as a separate process from the build's binary folder.
    const std::string lvdev = (testsupport::BinDir() / "lvdev").string();
    const std::string strIn = m_path.string();
    const std::string strOut = (m_dir / "out.lmv").string();
    // The tool gets the same scratch cache folder through its environment, so its cache writes
    // also stay inside the scratch folder.
    const testsupport::ToolOptions options{.environment = {"XDG_CACHE_HOME=" + (m_dir / "cache").string()}};
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        bool bInKept;
    } cases[] = {
        {{"resave", strIn, strIn}, 1, true},
        {{"resave", strIn, strOut}, 0, true},
        {{"resave", "--accept-losses", strIn, strIn}, 0, false},
    };
    // Cases in order: resaving onto the input exits 1 and leaves it alone; resaving to out.lmv
    // exits 0 and still leaves the input alone; with --accept-losses the input is written over.
    for (const Case& c : cases) {
        std::vector<std::string> argv{lvdev};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const testsupport::ToolRun run = testsupport::RunTool(argv, options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << run.errors;
        // The loss is reported on the error output in every case, including the two that succeed.
        EXPECT_NE(run.errors.find("gone.mp3: the file is missing"), std::string::npos) << run.errors;
        EXPECT_EQ(ReadText(m_path) == m_strText, c.bInKept) << run.errors;
    }
    // out.lmv was written by the second case and keeps the surviving photo.
    EXPECT_NE(ReadText(strOut).find("a.jpg"), std::string::npos);
}

} // namespace

namespace {

// An open asked to stop (the user's cancel) keeps what it read so far and counts the rest as lost, so
// the file is never saved over; the stop is asked before each album and each photo.
TEST_F(ProjectLossesTest, AnOpenAskedToStopKeepsWhatItReadAndIsNeverSavedOver)
{
    const std::string photos = Photo("id=\"0\" angle=\"0\"", "a.jpg") + Photo("id=\"1\" angle=\"0\"", "b.jpg");
    const fs::path file = m_dir / "stop.lmv";
    // Two albums of two photos each, so a full read asks the stop six times: album, photo, photo,
    // album, photo, photo.
    WriteText(file, "<?xml version=\"1.0\"?><Pictavo_Project album_count=\"2\">" +
                        Album("id=\"0\" type=\"stillimage\" name=\"first\"", photos) +
                        Album("id=\"1\" type=\"stillimage\" name=\"second\"", photos) + "</Pictavo_Project>");
    struct Case {
        int nAskedBeforeStop; // the stop answers no this many times
        int nAlbums;          // albums read
        int nPhotos;          // photos of the last album read
    } cases[] = {{0, 0, 0}, {2, 1, 1}, {3, 1, 2}, {99, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAskedBeforeStop);
        CDVDProject project;
        int nAsked = 0;
        // The callback answers yes once it has already been called nAskedBeforeStop times,
        // counting through the captured nAsked.
        project.SetOpenStop([&] { return nAsked++ >= c.nAskedBeforeStop; });
        std::vector<std::string> missing;
        // Even a stopped open returns 1, because what it read is kept.
        ASSERT_EQ(project.OpenFromFile(file.string(), missing, false), 1);
        // 99 is more than the six asks a full read makes, so that case never stops.
        const bool bStopped = c.nAskedBeforeStop < 99;
        EXPECT_EQ(project.Get_bLastOpenStopped(), bStopped);
        ASSERT_EQ(project.GetAlbumCount(), c.nAlbums);
        if (c.nAlbums > 0) {
            EXPECT_EQ(static_cast<CDVDAlbumImage*>(project.GetDVDAlbumArray()[c.nAlbums - 1])->GetDVDImageCount(),
                      c.nPhotos);
        }
        // A stopped open counts as lossy for saving over the same file.
        EXPECT_EQ(project.IsSaveOverLossyOpen(file.string()), bStopped);
        if (bStopped) {
            // The stop's entry is the last loss (back, not front), after any loss found in what
            // was read.
            EXPECT_EQ(project.GetLastOpenLosses().back(), "the rest of the file: the reading was stopped");
        }
    }
}

} // namespace
