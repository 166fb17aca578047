// lvdev dvd on project files as they come: one written by hand with only what a reader needs, and the
// same project after lvdev itself saved it (with a temporary folder of its own elsewhere).
#include "hand_project.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

struct ProjectCase {
    const char* name;
    bool bSavedByLvdev;
};

class LvdevDvd : public ::testing::TestWithParam<ProjectCase> {
protected:
    // What lvdev printed, its complaints among its answers.
    ToolRun Lvdev(std::vector<std::string> args)
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        // Settings and temporary folders of the tool's own stay in the test's folder.
        return RunTool(args, {.errorsIntoOutput = true,
                              .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                              "XDG_CONFIG_HOME=" + (m_folder / "config").string()}});
    }

    testsupport::ScratchFolder m_folder;
};

} // namespace

TEST_P(LvdevDvd, MakesTheDiscInOutdirAndReusesTheEncodedAlbumNextTime)
{
    const fs::path music = m_folder / "music.wav";
    testsupport::MakeTone(music, 5);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    menutest::WritePicture(m_folder / "two.png", 320, 240, 0x00775533);
    const fs::path project = m_folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {m_folder / "one.png", m_folder / "two.png"});
    if (GetParam().bSavedByLvdev) {
        const ToolRun resave = Lvdev({"resave", project.string(), project.string()});
        ASSERT_EQ(resave.exitCode, 0) << resave.output;
    }

    const fs::path out = m_folder / "out";
    const ToolRun first = Lvdev({"dvd", project.string(), out.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Its last two lines name the DVD folder and the image, both in OUTDIR.
    const std::vector<std::string> lines = testsupport::Lines(first.output);
    ASSERT_GE(lines.size(), 2u) << first.output;
    const fs::path dvd = lines[lines.size() - 2];
    EXPECT_EQ(dvd.filename(), "DVD_Folder") << first.output;
    EXPECT_EQ(fs::path(lines.back()), out / "disc.iso");
    EXPECT_EQ(dvd.parent_path().parent_path(), out / "Temp") << dvd;
    const std::string strTitles = RunTool({"lsdvd", dvd.string()}).output;
    EXPECT_NE(strTitles.find("Title: 01, Length: 00:00:04"), std::string::npos) << strTitles;
    EXPECT_EQ(strTitles.find("Title: 02"), std::string::npos) << strTitles;
    const std::string strInfo = RunTool({"isoinfo", "-d", "-i", (out / "disc.iso").string()}).output;
    EXPECT_NE(strInfo.find("Volume size is:"), std::string::npos) << strInfo;

    // The project file now remembers the encoded album, which the next run takes as it is.
    fs::path album;
    for (const auto& entry : fs::directory_iterator(dvd.parent_path()))
        if (entry.path().extension() == ".mpg" && entry.path().filename().string().starts_with("A01_"))
            album = entry.path();
    ASSERT_FALSE(album.empty());
    const fs::file_time_type encoded = fs::last_write_time(album);
    const ToolRun second = Lvdev({"dvd", project.string(), out.string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find(dvd.string() + "\n"), std::string::npos) << second.output;
    EXPECT_EQ(fs::last_write_time(album), encoded);
}

// Music that could not be read when the project was opened is named, and the job makes the disc of
// what it has but saves nothing over the project file without the user's word.
TEST_F(LvdevDvd, ProjectThatLostMusicOnOpeningIsLeftAsItWas)
{
    const fs::path music = m_folder / "music.wav";
    testsupport::MakeTone(music, 5);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = m_folder / "lost.lmv";
    const std::string strText =
        "<Pictavo_Project album_count=\"1\">"
        "<Album_Data id=\"0\" type=\"stillimage\" duration_t_one=\"1\" duration_t_two=\"1\">"
        "<Background_Music id=\"0\">" +
        music.string() + "</Background_Music><Background_Music id=\"1\">" + (m_folder / "gone.wav").string() +
        "</Background_Music><Image_Data id=\"0\" angle=\"0\"><File_Name>" + (m_folder / "one.png").string() +
        "</File_Name></Image_Data></Album_Data></Pictavo_Project>";
    std::ofstream(project) << strText;

    const ToolRun run = Lvdev({"dvd", project.string(), (m_folder / "out").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("gone.wav: the file is missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--accept-losses"), std::string::npos) << run.output;
    std::ifstream saved(project);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), strText);
}

INSTANTIATE_TEST_SUITE_P(ProjectFiles, LvdevDvd,
                         ::testing::Values(ProjectCase{"written_by_hand", false}, ProjectCase{"saved_by_lvdev", true}),
                         [](const ::testing::TestParamInfo<ProjectCase>& info) { return info.param.name; });
