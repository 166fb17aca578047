// lvdev dvd --burn onto a pseudo-drive: the disc holds the image mkisofs streams of the DVD folder.
#include "hand_project.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

// lvdev with its settings and temporary folders in the test's folder; what it printed, complaints too.
ToolRun Lvdev(const testsupport::ScratchFolder& folder, std::vector<std::string> args)
{
    args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
    return RunTool(args, {.errorsIntoOutput = true,
                          .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string(),
                                          "XDG_CONFIG_HOME=" + (folder / "config").string()}});
}

// The text from the first place `from` stands to the first `to` after it, both in, replaced; false when
// either is not there.
bool ReplaceSpan(std::string& text, const std::string& from, const std::string& to, const std::string& by)
{
    const size_t nStart = text.find(from);
    const size_t nEnd = nStart == std::string::npos ? nStart : text.find(to, nStart + from.size());
    if (nEnd == std::string::npos)
        return false;
    text.replace(nStart, nEnd + to.size() - nStart, by);
    return true;
}

// Sets a project file's option (key="value") in place.
void SetOption(const fs::path& project, const std::string& key, const std::string& value)
{
    std::string text = testsupport::ReadText(project);
    ASSERT_TRUE(ReplaceSpan(text, key + "=\"", "\"", key + "=\"" + value + "\"")) << key;
    testsupport::WriteText(project, text);
}

// A saved one-photo project, so that every recorder option is in the file.
fs::path MakeProject(const testsupport::ScratchFolder& folder)
{
    const fs::path music = folder / "music.wav";
    testsupport::MakeTone(music, 3);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {folder / "one.png"});
    EXPECT_EQ(Lvdev(folder, {"resave", project.string(), project.string()}).exitCode, 0);
    return project;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Copies and simulation on one project (its album encoded once): the next disc is asked for and checked
// between copies; a simulation writes nothing; two passes simulate, then check the disc again.
TEST(LvdevDvdBurn, CopiesAndSimulationPasses)
{
    testsupport::ScratchFolder folder;
    const fs::path project = MakeProject(folder);
    const fs::path out = folder / "out";
    // lvdev declines to overwrite a written disc: the copies end there, and the job is done.
    const struct {
        const char* copies;
        const char* simulate;
        size_t nQuestions;
        size_t nOverwriteQuestions;
        bool bWritten;
    } cases[] = {{"2", "1", 1, 1, true}, {"1", "0", 0, 0, false}, {"1", "2", 0, 0, false}, {"3", "0", 2, 0, false}};
    for (const auto& c : cases) {
        const std::string what = std::string("copies ") + c.copies + ", simulate_writing " + c.simulate;
        SetOption(project, "copies", c.copies);
        SetOption(project, "simulate_writing", c.simulate);
        const fs::path disc = folder / ("disc-" + std::string(c.copies) + c.simulate + ".iso");
        const ToolRun run = Lvdev(folder, {"dvd", project.string(), out.string(), "--burn", "stdio:" + disc.string()});
        ASSERT_EQ(run.exitCode, 0) << what << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "Please insert another disc"), c.nQuestions) << what << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "A not empty DVD-RW/+RW disc was inserted"), c.nOverwriteQuestions) << what << "\n"
                                                                                                        << run.output;
        const std::vector<uint8_t> burned = fs::exists(disc) ? testsupport::ReadBytes(disc) : std::vector<uint8_t>{};
        EXPECT_EQ(!burned.empty(), c.bWritten) << what;
        if (c.bWritten) {
            const std::string info = RunTool({"isoinfo", "-d", "-i", disc.string()}).output;
            EXPECT_NE(info.find("Volume size is: " + std::to_string(burned.size() / 2048)), std::string::npos) << info;
        }
    }
}

// The image file asked for beside the disc is the same stream: the two files are equal, the size is the
// one mkisofs measures for the DVD folder, and the disc reads as one ISO session of that many blocks.
TEST(LvdevDvdBurn, BurnsTheDvdFolderImageOntoThePseudoDriveAndIntoTheImageFile)
{
    testsupport::ScratchFolder folder;
    const fs::path music = folder / "music.wav";
    testsupport::MakeTone(music, 3);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {folder / "one.png"});
    // Saved once so that the recorder options are written out, then the image file alone is asked for:
    // the drive on the command line burns all the same.
    ASSERT_EQ(Lvdev(folder, {"resave", project.string(), project.string()}).exitCode, 0);
    SetOption(project, "output_disc_image", "1");
    SetOption(project, "output_burn_dvd", "0");

    const fs::path out = folder / "out";
    const fs::path disc = folder / "disc-drive.iso";
    const ToolRun run = Lvdev(folder, {"dvd", project.string(), out.string(), "--burn", "stdio:" + disc.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = testsupport::Lines(run.output);
    const auto dvdLine = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& strLine) { return strLine.ends_with("/DVD_Folder"); });
    ASSERT_NE(dvdLine, lines.end()) << run.output;
    const fs::path dvd = *dvdLine;

    const std::vector<uint8_t> burned = testsupport::ReadBytes(disc);
    ASSERT_FALSE(burned.empty());
    EXPECT_TRUE(burned == testsupport::ReadBytes(out / "disc.iso"));
    const std::string sectors = std::to_string(burned.size() / 2048);
    const ToolRun size = RunTool({"mkisofs", "-quiet", "-print-size", "-dvd-video", dvd.string()});
    EXPECT_NE(size.output.find(sectors), std::string::npos) << size.output << size.errors;
    const std::string info = RunTool({"isoinfo", "-d", "-i", disc.string()}).output;
    EXPECT_NE(info.find("Volume size is: " + sectors), std::string::npos) << info;
    const ToolRun toc = RunTool({"xorriso", "-indev", "stdio:" + disc.string(), "-toc"}, {.errorsIntoOutput = true});
    EXPECT_NE(toc.output.find(sectors + " data blocks"), std::string::npos) << toc.output;
    const std::string titles = RunTool({"lsdvd", disc.string()}).output;
    EXPECT_NE(titles.find("Title: 01"), std::string::npos) << titles;
}

// The integrated engine burns the DVD folder's own tree: a plain DVD-Video disc that lsdvd reads with
// one title per album, and with original and extra files the data tree beside the video, whose long
// names Rock Ridge and UDF keep; the image file asked for is the same tree.
TEST(LvdevDvdBurn, TheIntegratedEngineBurnsTheVideoTreeThenTheDataTree)
{
    testsupport::ScratchFolder folder;
    const fs::path project = MakeProject(folder);
    const fs::path out = folder / "out";
    const fs::path video = folder / "video-drive.iso";
    const ToolRun plain =
        Lvdev(folder, {"dvd", project.string(), out.string(), "--burn", "stdio:" + video.string(), "--integrated"});
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const std::string titles = RunTool({"lsdvd", video.string()}).output;
    EXPECT_NE(titles.find("Title: 01"), std::string::npos) << titles;
    EXPECT_EQ(titles.find("Title: 02"), std::string::npos) << titles;

    SetOption(project, "save_original_files", "1");
    SetOption(project, "save_extra_files", "1");
    SetOption(project, "output_disc_image", "1");
    const fs::path notes = folder / "notes for the trip.txt";
    testsupport::WriteText(notes, "bring the map\n");
    std::string text = testsupport::ReadText(project);
    ASSERT_TRUE(ReplaceSpan(text, "<OPT_ExtraFiles", ">",
                            "<OPT_ExtraFiles files=\"1\" folder=\"Trip notes\"><File_Name id=\"0\">" + notes.string() +
                                "</File_Name>"))
        << text;
    testsupport::WriteText(project, text);
    const fs::path data = folder / "data-drive.iso";
    const ToolRun run =
        Lvdev(folder, {"dvd", project.string(), out.string(), "--burn", "stdio:" + data.string(), "--integrated"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string rockRidge = RunTool({"isoinfo", "-R", "-f", "-i", data.string()}).output;
    // The image file is the same tree, made again (its time stamps are the time it was made).
    EXPECT_EQ(fs::file_size(data), fs::file_size(out / "disc.iso"));
    EXPECT_EQ(RunTool({"isoinfo", "-R", "-f", "-i", (out / "disc.iso").string()}).output, rockRidge);
    const std::string udf = RunTool({"7z", "l", data.string()}).output;
    for (const std::string& name :
         {std::string("PHOTO FILES/album_01/0001_one.png"), std::string("MUSIC FILES/album_01/01_music.wav"),
          std::string("Trip notes/01_notes for the trip.txt")}) {
        EXPECT_NE(rockRidge.find("/" + name), std::string::npos) << name << "\n" << rockRidge;
        EXPECT_NE(udf.find(name), std::string::npos) << name << "\n" << udf;
    }
    EXPECT_NE(udf.find("VIDEO_TS/VTS_01_1.VOB"), std::string::npos) << udf;
    EXPECT_NE(RunTool({"lsdvd", data.string()}).output.find("Title: 01"), std::string::npos);
}
