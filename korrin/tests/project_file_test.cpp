/*
 * Tests that a project file round-trips through CDVDProject's open and save. One case checks the
 * lvdev tool's resave against what the library writes itself. Other cases check blank-picture
 * creation, missing-file handling, unreadable input, inflated counts, progress reporting and a
 * save that fails part-way. The fixture sets a name-based music-duration hook, registers two
 * transition ids and creates placeholder media. It also points XDG_CACHE_HOME into the scratch
 * folder, so the temporary files a project opens land inside the test folder.
 */
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"

#include "project_text.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

using testsupport::ReadText;
using testsupport::WriteText;

// The media layer measures music; here the file name says how long it is.
uint32_t DurationByName(const std::string& strPath)
{
    // A path containing "song1" gives 60000 and one containing "song2" gives 30000; anything else
    // gives 0.
    if (strPath.find("song1") != std::string::npos)
        return 60000;
    if (strPath.find("song2") != std::string::npos)
        return 30000;
    return 0;
}

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMusicDurationProc(DurationByName);
        // Registers transition names so the file's trans="Fade" resolves to id 1, which
        // OpeningKeepsWhatTheModelReads checks.
        CDVDImage::AddTransID2Cache("Fade", 1);
        CDVDImage::AddTransID2Cache("Wipe", 2);
        // Writes one-byte placeholders so that every photo and music path in the full project
        // exists unless a test removes it.
        for (const char* name : {"photo a.jpg", "photo b.jpg", "song1.mp3", "song2.mp3", "voice.wav"})
            WriteText(m_dir / name, "x");
    }
    // The hand-written project with every element and attribute, its paths inside the test folder.
    fs::path WriteFullProject()
    {
        const fs::path source = testsupport::SourceDir() / "korrin/tests/data/full_project.lmv";
        const fs::path path = m_dir / "full.lmv";
        // The data file holds @DIR@ wherever a path goes; replacing it with the scratch folder
        // makes those paths point at the placeholders.
        WriteText(path, ReplaceAll(ReadText(source), "@DIR@", m_dir.Path().string()));
        return path;
    }

    testsupport::ScratchFolder m_dir;
    // Members are built in declaration order, so m_dir exists before the cache variable is pointed
    // inside it.
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
};

TEST_F(ProjectFileTest, FullProjectSurvivesTwoRoundTrips)
{
    const fs::path input = WriteFullProject();
    const fs::path first = m_dir / "first.lmv";
    const fs::path second = m_dir / "second.lmv";

    CDVDProject project;
    std::vector<std::string> missing;
    // OpenFromFile returns 1 on success. The last argument is false here, so missing photos are
    // only listed, not removed.
    ASSERT_EQ(project.OpenFromFile(input, missing, false), 1);
    EXPECT_FALSE(project.Get_bLastOpenUnreadable());
    EXPECT_EQ(project.Get_bDirty(), 0);
    ASSERT_EQ(project.SaveToFile(first), 1);
    // Written in the writer's own layout, the hand-made file comes back byte for byte: nothing lost.
    EXPECT_EQ(ReadText(first), ReadText(input));

    ASSERT_EQ(project.OpenFromFile(first, missing, false), 1);
    ASSERT_EQ(project.SaveToFile(second), 1);
    EXPECT_EQ(ReadText(second), ReadText(first));
    // Beyond byte equality, both saved files must also pass xmllint.
    EXPECT_TRUE(XmllintAccepts(first));
    EXPECT_TRUE(XmllintAccepts(second));
}

TEST_F(ProjectFileTest, LvdevResaveWritesWhatTheLibrarySaves)
{
    const fs::path lvdev = testsupport::BinDir() / "lvdev";
    ASSERT_TRUE(fs::exists(lvdev)) << lvdev;
    const fs::path input = WriteFullProject();
    const fs::path output = m_dir / "resaved.lmv";
    const testsupport::ToolRun resaved =
        testsupport::RunTool({lvdev.string(), "resave", input.string(), output.string()});
    ASSERT_EQ(resaved.exitCode, 0) << resaved.errors;
    // The tool has no music durations until the media layer measures them; the library without them
    // must write the same file.
    SetMusicDurationProc(nullptr);
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(input, missing, false);
    const fs::path expected = m_dir / "expected.lmv";
    ASSERT_EQ(project.SaveToFile(expected), 1);
    EXPECT_EQ(ReadText(output), ReadText(expected));

    // A root element cut off before its closing bracket is something the tool must reject.
    WriteText(m_dir / "broken.lmv", "<Pictavo_Project");
    const std::string broken = (m_dir / "broken.lmv").string();
    EXPECT_NE(testsupport::RunTool({lvdev.string(), "resave", broken, output.string()}).exitCode, 0);
    // The failed run must leave the output from the earlier successful resave untouched.
    EXPECT_EQ(ReadText(output), ReadText(expected)); // an unreadable project is never written over anything
}

TEST_F(ProjectFileTest, OpeningKeepsWhatTheModelReads)
{
    CDVDProject project;
    std::vector<std::string> missing;
    ASSERT_EQ(project.OpenFromFile(WriteFullProject(), missing, false), 1);

    EXPECT_EQ(project.GetProjectTitle(), "Trip & Tour <2025> \xC3\x86r\xC3\xB8 \"\xC3\x98st\"");
    EXPECT_EQ(project.GetOutputDiscFormat(), EDiscFormat::SVCD);
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::SVCD);
    EXPECT_EQ(project.Get_bMenuEncodeDirty(), 0);
    ASSERT_EQ(project.GetAlbumCount(), 2);
    const auto* album = dynamic_cast<const CDVDAlbumImage*>(project.GetDVDAlbumArray()[0]);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->Get_strAlbumName(), "Sommer & Sonne <\xC3\x85lesund>");
    EXPECT_EQ(album->Get_clrBackground(), 0x00FF00u);
    ASSERT_EQ(album->GetDVDImageCount(), 3);
    // The album's own picture is the second image in its array, not a separate copy.
    EXPECT_EQ(album->Get_pAlbumImage(), album->GetDVDImageArray()[1]);
    EXPECT_EQ(album->Get_bEncodeDirty(), 0);
    const CDVDImage* photo = album->GetDVDImageArray()[0];
    EXPECT_EQ(photo->Get_nRotateAngle(), 90);
    EXPECT_EQ(photo->Get_nTransID(), 1);
    ASSERT_NE(photo->Get_pPhotoIntensityParam(), nullptr);
    EXPECT_EQ(photo->Get_pPhotoIntensityParam()->megentagreen, -4);
    ASSERT_NE(photo->Get_pAnnotation(), nullptr);
    EXPECT_EQ(photo->Get_pAnnotation()->dwOffsetInTrack, 1200u);
    ASSERT_EQ(album->Get_nSpriteCount(), 2);
    EXPECT_EQ(album->GetDVDImageSpriteArray()[0]->Get_srRange(), CDVDImageSprite::RangeAlbum);
    // The blank slide's picture lies in the project's own temporary folder and is made again there.
    EXPECT_TRUE(fs::is_regular_file(m_dir / "cache/Lumivane/Temp/250101120000/blank.jpg"));
    EXPECT_TRUE(missing.empty());
}

TEST_F(ProjectFileTest, BlankPicturesAreMadeOnlyInTheOwnTemporaryFolder)
{
    // A blank picture may be made only inside the project's temporary folder, and that folder only
    // counts when it sits under cache/Lumivane/Temp. Both an outside path and a path that climbs
    // out with ".." are refused.
    struct Case {
        const char* tempFolder;
        const char* blank;
        bool bMade;
    } cases[] = {
        {"cache/Lumivane/Temp/1", "cache/Lumivane/Temp/1/blank.jpg", true},
        {"cache/Lumivane/Temp/1", "elsewhere/blank.jpg", false},
        {"cache/Lumivane/Temp/1", "cache/Lumivane/Temp/1/../../../escape/blank.jpg", false},
        {"foreign/Temp/1", "foreign/Temp/1/blank.jpg", false},
    };
    for (const Case& c : cases) {
        const std::string text =
            "<Pictavo_Project album_count=\"1\"><Temp_File_Path>" + (m_dir / c.tempFolder).string() +
            "</Temp_File_Path><Album_Data id=\"0\" type=\"stillimage\" image_count=\"1\">"
            "<Image_Data id=\"0\" angle=\"0\" blank=\"1\"><File_Name>" +
            (m_dir / c.blank).string() + "</File_Name></Image_Data></Album_Data></Pictavo_Project>";
        WriteText(m_dir / "blank.lmv", text);
        CDVDProject project;
        std::vector<std::string> missing;
        project.OpenFromFile(m_dir / "blank.lmv", missing, false);
        EXPECT_EQ(fs::exists(m_dir / c.blank), c.bMade) << c.blank;
        // Removing the outside folders between cases keeps one case's result from being seen by
        // the next case's existence check.
        fs::remove_all(m_dir / "elsewhere");
        fs::remove_all(m_dir / "escape");
        fs::remove_all(m_dir / "foreign");
    }
}

TEST_F(ProjectFileTest, MissingPhotosAndMusicAreListedAndPhotosRemovedOnRequest)
{
    const fs::path input = WriteFullProject();
    fs::remove(m_dir / "photo a.jpg");
    fs::remove(m_dir / "song1.mp3");

    CDVDProject project;
    std::vector<std::string> missing;
    // Passing true asks the open to drop photos whose files are missing; missing music is listed
    // but not dropped.
    ASSERT_EQ(project.OpenFromFile(input, missing, true), 1);
    const auto* album = dynamic_cast<const CDVDAlbumImage*>(project.GetDVDAlbumArray()[0]);
    ASSERT_NE(album, nullptr);
    EXPECT_NE(std::find(missing.begin(), missing.end(), (m_dir / "photo a.jpg").string()), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), (m_dir / "song1.mp3").string()), missing.end());
    for (const CDVDImage* photo : album->GetDVDImageArray())
        EXPECT_NE(photo->Get_strPathName(), (m_dir / "photo a.jpg").string());
    // The remaining music starts where the accepted clips end when its offset is not stored; here it
    // is stored.
    ASSERT_EQ(album->Get_listBkMusic().size(), 1u);
    // 49000 is the offset stored in the file, not one recomputed from the remaining clips.
    EXPECT_EQ(album->Get_listBkMusic().front()->dwOffsetInTrack, 49000u);
}

TEST_F(ProjectFileTest, UnreadableFilesOpenEmptyButAreFlagged)
{
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        bool bUnreadable;
    } cases[] = {
        {"missing.lmv", nullptr, true},
        {"broken.lmv", "<Pictavo_Project album_count=\"1\"><Album_Data", true},
        {"empty_root.lmv", "<Pictavo_Project/>", false},
    };
    for (const Case& c : cases) {
        if (c.text)
            WriteText(m_dir / c.name, c.text);
        CDVDProject project;
        std::vector<std::string> missing;
        // Even a missing or broken file reports 1 from the open. Only Get_bLastOpenUnreadable
        // tells them apart from a valid empty root.
        EXPECT_EQ(project.OpenFromFile(m_dir / c.name, missing, false), 1) << c.name;
        EXPECT_EQ(project.Get_bLastOpenUnreadable(), c.bUnreadable) << c.name;
        EXPECT_EQ(project.GetAlbumCount(), 0) << c.name;
        EXPECT_EQ(project.GetProjectTitle(), CDVDProject::kDefaultTitle) << c.name;
        // Each case leaves the project at its defaults: no albums, the default title and a
        // thumbnail size of 80.
        EXPECT_EQ(project.Get_nThumbnailSize(), 80) << c.name;
    }
}

// Counts are outside data: a file that claims two thousand million entries costs what it holds.
TEST_F(ProjectFileTest, CountsInTheFileDoNotDriveTheWork)
{
    const std::string text =
        "<Pictavo_Project album_count=\"2147483647\"><DVD_Menu bk_music_count=\"2147483647\">"
        "<Background_Music id=\"0\">a.mp3</Background_Music><Background_Music id=\"5\">b.mp3</Background_Music>"
        "<Background_Music id=\"05\">c.mp3</Background_Music></DVD_Menu>"
        "<Album_Data id=\"0\" type=\"stillimage\" image_count=\"2147483647\" sprite_count=\"2147483647\">"
        "<Image_Data id=\"1\" angle=\"0\" trans=\"Fade\"><File_Name>" +
        (m_dir / "photo a.jpg").string() + "</File_Name></Image_Data></Album_Data></Pictavo_Project>";
    WriteText(m_dir / "counts.lmv", text);
    CDVDProject project;
    std::vector<std::string> missing;
    ASSERT_EQ(project.OpenFromFile(m_dir / "counts.lmv", missing, false), 1);
    // The entries with ids "0" and "5" are kept, and the one with id "05" is not. The declared
    // count of 2147483647 changes nothing.
    EXPECT_EQ(project.GetOrbelleBackgroundMusic(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    ASSERT_EQ(project.GetAlbumCount(), 1);
    const auto* album = dynamic_cast<const CDVDAlbumImage*>(project.GetDVDAlbumArray()[0]);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->GetDVDImageCount(), 1);
}

// The counts in the file may say anything: the fractions a read reports follow the photos it holds.
TEST_F(ProjectFileTest, ReadProgressFollowsThePhotosTheFileHolds)
{
    std::string text = "<Pictavo_Project>";
    // Both albums claim 2147483647 images but hold one photo each.
    for (const char* id : {"0", "1"})
        text += std::string("<Album_Data id=\"") + id +
                "\" type=\"stillimage\" image_count=\"2147483647\"><Image_Data id=\"0\" angle=\"0\"><File_Name>" +
                (m_dir / "photo a.jpg").string() + "</File_Name></Image_Data></Album_Data>";
    WriteText(m_dir / "progress.lmv", text + "</Pictavo_Project>");
    std::vector<float> fractions;
    // A lambda without captures converts to a plain function pointer. The collected vector goes in
    // through the user-data pointer.
    CDVDProject::g_m_readwrite_callback = [](void* pFractions, float fFraction) {
        static_cast<std::vector<float>*>(pFractions)->push_back(fFraction);
        return 1;
    };
    CDVDProject::g_m_readwrite_callback_userdata = &fractions;
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(m_dir / "progress.lmv", missing, false);
    // The globals are cleared right after the open, so no later project calls back into this
    // test's local vector.
    CDVDProject::g_m_readwrite_callback = nullptr;
    CDVDProject::g_m_readwrite_callback_userdata = nullptr;
    // The reported fractions are 0 at the start, 0.5 and 1.0 as each of the two photos is read,
    // then 1.0 again, all from the photos actually present.
    EXPECT_EQ(fractions, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
}

// A disk that fills up part-way through the save: the file-size limit makes every write past 64 bytes
// fail as a full disk would.
TEST_F(ProjectFileTest, SaveThatCannotBeWrittenKeepsTheOldFileAndReportsFailure)
{
    const fs::path path = m_dir / "project.lmv";
    WriteText(path, "old contents");

    CDVDProject project;
    // One empty album ensures the save has more than 64 bytes to write, so it hits the limit.
    project.AddAlbum(project.AllocImageAlbum());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{64, old.rlim_max};
    // SIGXFSZ would otherwise end the process when a write crosses the limit. Ignoring it makes
    // the write fail with an error instead.
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int nResult = project.SaveToFile(path);
    // The limit and signal handler are restored before any check runs, so a failing expectation
    // cannot leave the process capped.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(nResult, 0);
    // A failed save leaves the project marked dirty, and the old file's contents stay in place.
    EXPECT_EQ(project.Get_bDirty(), 1);
    EXPECT_EQ(ReadText(path), "old contents");
    for (const auto& entry : fs::directory_iterator(m_dir.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".project.lmv", 0), std::string::npos) << entry.path();
}

} // namespace
