// The original and extra files beside the video: the graft-point list, and what mkisofs makes of it,
// read back with isoinfo (the ISO 9660 names) and 7-Zip (the UDF names).
#include "production/dvd_iso_command.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/shell_paths.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::RunTool;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

namespace {

// A project that uses every kind of file the list takes, with names that hold "=" and "\", files
// that are gone and the program's own files that never go on the disc.
class PathList : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::MakeTone(m_folder / "tone.wav", 1, 44100, 1);
        // The tone must exist before DefaultMusic and Music are called, since both copy it.
        m_project.Put_strTempFilePathBase((m_folder / "temp").string());
        fs::create_directories(m_folder / "temp/Images");
        const std::string strDefault = DefaultMusic();
        const std::string strBlank = File("temp/Images/blank.jpg");

        // Only the middle song is listed: the default is the program's own and gone.wav never
        // existed. The expected list names it 02_menu\=song.wav, its place among these three.
        m_project.GetOrbelleBackgroundMusic() = {strDefault, Music("menu=song.wav"), (m_folder / "gone.wav").string()};

        CDVDAlbumImage* pPhotos = m_project.AllocImageAlbum();
        m_project.AddAlbum(pPhotos);
        pPhotos->RemoveAllBackgroundMusic();
        // AddBackgroundMusic is asserted while every file still exists; dropped.wav is removed
        // only afterwards, so the list must check which files exist when it is written, not when
        // they were added.
        for (const std::string& strMusic : {strDefault, Music("a\\b.wav"), Music("dropped.wav"), Music("c.wav")})
            ASSERT_TRUE(pPhotos->AddBackgroundMusic(strMusic)) << strMusic;
        fs::remove(m_folder / "dropped.wav");
        // The clip-art between star and moon is gone; the expected list still names moon
        // 0001_02_moon.png.
        AddPhoto(*pPhotos, File("p=1.png"), {File("star.png"), (m_folder / "gone-art.png").string(), File("moon.png")});
        // blank.jpg lies under the temp folder's Images, so it is one of the program's own files:
        // the expected list has no 0002 entry although the file exists.
        AddPhoto(*pPhotos, strBlank, {});
        // The photo itself is gone, yet its star clip-art is still expected, as 0003_01_star.png,
        // keeping the photo's place 3.
        AddPhoto(*pPhotos, (m_folder / "gone.png").string(), {File("star.png")});
        AddPhoto(*pPhotos, File("q\\2.png"), {});

        CDVDAlbumMovie* pVideos = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pVideos);
        // The expected list names clip2.mpg 0002, the gone clip being skipped.
        for (const std::string& strClip : {File("clip=1.mpg"), (m_folder / "gone.mpg").string(), File("clip2.mpg")}) {
            _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
            pClip->strFile = strClip;
            pVideos->AddVideoItemData(pClip, false);
        }
        _AUDIO_ITEM_DATA* pMusic = CDVDAlbumMovie::AllocAudioItemData();
        pMusic->strFile = Music("v.wav");
        pVideos->AddAudioItemData(pMusic, false);

        // Extras keep their places: x=1.txt is 01, y\2.txt is 03, and the gone file between them
        // is left out.
        m_project.GetExtraFilesArray() = {File("x=1.txt"), (m_folder / "gone.txt").string(), File("y\\2.txt")};
        m_project.SetExtraFilesFolder("Extras");
        // Both kinds are on here; PathListSelection overrides these two options case by case.
        m_project.GetOptionsData()->optUDFData.bSaveOriginalFiles = 1;
        m_project.GetOptionsData()->optUDFData.bSaveExtraFiles = 1;
    }

    // The program's default music, which must exist for the list to show that it is left out. The
    // test programs' folder has none of its own; cases running side by side each put the same file
    // there, whole, by renaming.
    std::string DefaultMusic()
    {
        // The copy goes to a name with this process's id and is then renamed in the same folder,
        // so a process running beside this one never sees a half-copied file. If two both copy,
        // the later rename replaces the file with identical bytes.
        const fs::path music = GetDefaultMusicPath();
        if (!fs::exists(music)) {
            fs::create_directories(music.parent_path());
            const fs::path part = music.string() + "." + std::to_string(getpid());
            fs::copy_file(m_folder / "tone.wav", part);
            fs::rename(part, music);
        }
        return music.string();
    }
    // A file whose bytes are its own name, so that what lands on the disc tells where it came from.
    std::string File(const std::string& strName) { return m_folder.Write(strName, strName).string(); }
    std::string Music(const std::string& strName)
    {
        // copy_file with default options fails if the target exists, so each name may be given to
        // Music once per case.
        fs::copy_file(m_folder / "tone.wav", m_folder / strName);
        return (m_folder / strName).string();
    }
    // Each clip-art path becomes a sprite of the photo in the order given, which is the order the
    // expected list numbers them in.
    static void AddPhoto(CDVDAlbumImage& album, const std::string& strPath, const std::vector<std::string>& clipArt)
    {
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(strPath);
        for (const std::string& strArt : clipArt) {
            auto* pArt = new CDVDImageProps(pPhoto);
            pArt->Set_strPathName(strArt);
            pPhoto->AddImageSprite(pArt, false);
        }
        album.AddDVDImage(pPhoto);
    }

    bool Write(const fs::path& list, std::string& strError)
    {
        // HasOriginalOrExtraFiles decides from the options and the project's files which kinds to
        // take; WritePathList then writes only those. Its return value is not needed here.
        bool bOriginal = false, bExtra = false;
        HasOriginalOrExtraFiles(m_project, bOriginal, bExtra);
        return WritePathList(m_project, bOriginal, bExtra, list.string(), strError);
    }

    // Declared before m_project, so on destruction the project goes first and the folder, with its
    // files, goes last.
    ScratchFolder m_folder;
    CDVDProject m_project;
};

} // namespace

TEST_F(PathList, ListsTheFilesThatExistUnderTheirNumberedNamesWithEqualsAndBackslashEscaped)
{
    std::string strError;
    ASSERT_TRUE(Write(m_folder / "original.lst", strError)) << strError;
    // The folder path is escaped too, since it stands after the "=" of every graft point: "="
    // becomes "\=" and "\" becomes "\\", on both sides of each line.
    const std::string strAt = EscapeGraftPoint(m_folder.Path().string()) + "/";
    const std::string strExpected = "MUSIC FILES/02_menu\\=song.wav=" + strAt +
                                    "menu\\=song.wav\n"
                                    "MUSIC FILES/album_01/01_a\\\\b.wav=" +
                                    strAt +
                                    "a\\\\b.wav\n"
                                    "MUSIC FILES/album_01/02_c.wav=" +
                                    strAt +
                                    "c.wav\n"
                                    "PHOTO FILES/album_01/0001_p\\=1.png=" +
                                    strAt +
                                    "p\\=1.png\n"
                                    "PHOTO FILES/album_01/0001_01_star.png=" +
                                    strAt +
                                    "star.png\n"
                                    "PHOTO FILES/album_01/0001_02_moon.png=" +
                                    strAt +
                                    "moon.png\n"
                                    "PHOTO FILES/album_01/0003_01_star.png=" +
                                    strAt +
                                    "star.png\n"
                                    "PHOTO FILES/album_01/0004_q\\\\2.png=" +
                                    strAt +
                                    "q\\\\2.png\n"
                                    "MUSIC FILES/album_02/01_v.wav=" +
                                    strAt +
                                    "v.wav\n"
                                    "PHOTO FILES/album_02/0001_clip\\=1.mpg=" +
                                    strAt +
                                    "clip\\=1.mpg\n"
                                    "PHOTO FILES/album_02/0002_clip2.mpg=" +
                                    strAt +
                                    "clip2.mpg\n"
                                    "Extras/01_x\\=1.txt=" +
                                    strAt +
                                    "x\\=1.txt\n"
                                    "Extras/03_y\\\\2.txt=" +
                                    strAt + "y\\\\2.txt\n";
    EXPECT_EQ(ReadText(m_folder / "original.lst"), strExpected);
}

// bSaveOriginal and bSaveExtra set the two options; bExtraFiles false empties the extra files; the
// last two are what HasOriginalOrExtraFiles must report.
struct SelectionCase {
    const char* name;
    int bSaveOriginal, bSaveExtra;
    bool bExtraFiles;
    bool bOriginal, bExtra; // what goes on the disc
};

class PathListSelection : public PathList, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PathListSelection, TakesOnlyTheKindsAskedFor)
{
    const SelectionCase& c = GetParam();
    m_project.GetOptionsData()->optUDFData.bSaveOriginalFiles = c.bSaveOriginal;
    m_project.GetOptionsData()->optUDFData.bSaveExtraFiles = c.bSaveExtra;
    if (!c.bExtraFiles)
        m_project.GetExtraFilesArray().clear();
    // Both start true, so the checks below show the call sets a flag false rather than leaving it
    // as it was.
    bool bOriginal = true, bExtra = true;
    // The result is the OR of the two flags. In "extra_without_files" the extra option is on, yet
    // the flag is false because there are no extra files.
    EXPECT_EQ(HasOriginalOrExtraFiles(m_project, bOriginal, bExtra), c.bOriginal || c.bExtra);
    EXPECT_EQ(bOriginal, c.bOriginal);
    EXPECT_EQ(bExtra, c.bExtra);
    // With neither kind, no list is expected, so nothing is written.
    if (!bOriginal && !bExtra)
        return;
    std::string strError;
    ASSERT_TRUE(Write(m_folder / "original.lst", strError)) << strError;
    const std::string strList = ReadText(m_folder / "original.lst");
    EXPECT_EQ(strList.find("PHOTO FILES/") != std::string::npos, c.bOriginal) << strList;
    EXPECT_EQ(strList.find("Extras/") != std::string::npos, c.bExtra) << strList;
}

// The last argument names each instantiated case after its name field, e.g.
// "Options/PathListSelection.TakesOnlyTheKindsAskedFor/both".
INSTANTIATE_TEST_SUITE_P(Options, PathListSelection,
                         ::testing::Values(SelectionCase{"neither", 0, 0, true, false, false},
                                           SelectionCase{"original_only", 1, 0, true, true, false},
                                           SelectionCase{"extra_only", 0, 1, true, false, true},
                                           SelectionCase{"extra_without_files", 0, 1, false, false, false},
                                           SelectionCase{"both", 1, 1, true, true, true}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(PathList, FailsWithItsReasonWhenTheListCannotBeWritten)
{
    std::string strError;
    // The folder does not exist, so the write fails; the error must name the path it tried.
    EXPECT_FALSE(Write(m_folder / "no such folder/original.lst", strError));
    EXPECT_NE(strError.find("no such folder/original.lst"), std::string::npos) << strError;

    // A line break would end the graft point early and start another: such a file cannot be listed.
    const std::string strBroken = File("two\nlines.txt");
    m_project.GetExtraFilesArray().push_back(strBroken);
    strError.clear();
    EXPECT_FALSE(Write(m_folder / "original.lst", strError));
    // The error names the offending file, so the user can find and rename it.
    EXPECT_NE(strError.find(strBroken), std::string::npos) << strError;
}

// mkisofs run with the job's command on a DVD folder whose own path needs escaping among graft points.
class DiscImage : public PathList {
protected:
    void SetUp() override
    {
        PathList::SetUp();
        // dvdauthor builds the DVD folder at m_dvd, whose name holds "=" and "\", from a PAL MPEG
        // kept beside the test programs; VIDEO_FORMAT is set for it as well.
        const std::string strXml = "<dvdauthor dest=\"" + m_dvd.string() +
                                   "\"><vmgm/><titleset><titles><video format=\"pal\"/><pgc><vob file=\"" +
                                   (testsupport::BinDir() / "backup-pal.mpg").string() +
                                   "\"/></pgc></titles></titleset></dvdauthor>";
        const fs::path xml = m_folder.Write("dvd.xml", strXml);
        const ToolRun author =
            RunTool({"dvdauthor", "-x", xml.string()}, {.errorsIntoOutput = true, .environment = {"VIDEO_FORMAT=PAL"}});
        ASSERT_EQ(author.exitCode, 0) << author.output;
    }

    // The image of the DVD folder with the files of the list (none when empty); its ISO 9660 names.
    std::string MakeImage(const _UDF_OPTIONS_DATA& udf, const std::string& strPathList)
    {
        // The command carries only mkisofs's options and sources; the program and "-o image" are
        // put before them so the image lands at m_strImage.
        CMkisoOpts command = MkisoCommand(udf, m_dvd.string(), strPathList, false);
        std::vector<std::string> argv = command.GetArguments();
        argv.insert(argv.begin(), {Mostrum_FindTool("mkisofs"), "-o", m_strImage});
        const ToolRun mkisofs = RunTool(argv, {.errorsIntoOutput = true});
        EXPECT_EQ(mkisofs.exitCode, 0) << mkisofs.output;
        // isoinfo -f lists every ISO 9660 path on a line of its own, which the callers search with
        // a trailing "\n".
        return RunTool({"isoinfo", "-f", "-i", m_strImage}).output;
    }

    // m_folder lives in the PathList base, which is built before this member, so the path can be
    // formed here.
    const fs::path m_dvd = m_folder / "dvd=folder\\x";
    const std::string m_strImage = (m_folder / "disc.iso").string();
};

TEST_F(DiscImage, WithoutAListTheDVDFolderIsTakenAsItIs)
{
    // A label longer than a volume id, whose 32nd byte falls inside the "ë", and a publisher longer
    // than mkisofs takes.
    _UDF_OPTIONS_DATA udf;
    udf.szVolumeLabel = "Holiday pictures of the Zoe fam\u00EBlie";
    udf.szPublisher = std::string(200, 'p');
    const std::string strIsoNames = MakeImage(udf, "");
    EXPECT_NE(strIsoNames.find("/VIDEO_TS/VTS_01_1.VOB;1"), std::string::npos) << strIsoNames;
    EXPECT_EQ(strIsoNames.find("/PHOTO_FI"), std::string::npos) << strIsoNames;
    // Each is cut to what fits, before a letter that does not fit whole.
    const std::string strInfo = RunTool({"isoinfo", "-d", "-i", m_strImage}).output;
    // 31 bytes are kept: the "ë" would take bytes 32 and 33, and only 32 fit in a volume id.
    EXPECT_NE(strInfo.find("Volume id: Holiday pictures of the Zoe fam\n"), std::string::npos) << strInfo;
    // The data preparer id is expected to keep the whole label, "ë" included.
    EXPECT_NE(strInfo.find("Data preparer id: Holiday pictures of the Zoe fam\u00EBlie"), std::string::npos) << strInfo;
    // 200 letters asked for, 128 kept; the "\n" proves none past the 128th.
    EXPECT_NE(strInfo.find("Publisher id: " + std::string(128, 'p') + "\n"), std::string::npos) << strInfo;
}

class MkisofsWithPathList : public DiscImage, public ::testing::WithParamInterface<int> {};

TEST_P(MkisofsWithPathList, PutsTheListedFilesOnTheDiscUnderTheirNames)
{
    std::string strError;
    ASSERT_TRUE(Write(m_folder / "original.lst", strError)) << strError;
    _UDF_OPTIONS_DATA udf;
    // Both values must give the same ISO 9660 names; the parameter only switches Joliet on or off.
    udf.bJoliet = GetParam();
    const std::string strIsoNames = MakeImage(udf, (m_folder / "original.lst").string());

    // isoinfo: each file under its number, with the bytes of the file the list named.
    struct OnDisc {
        const char* iso9660;
        const char* udf; // the full name, where the tool keeps it
        const char* source;
    };
    // The ISO 9660 names are cut short and upper-cased, with "=" and "\" made "_". The menu song
    // has no source to compare because its bytes are the tone, not its name.
    const OnDisc files[] = {
        {"/MUSIC_FI/02_MENU_.WAV;1", "MUSIC FILES/02_menu=song.wav", nullptr},
        {"/PHOTO_FI/ALBUM_01/0001_P_1.PNG;1", "PHOTO FILES/album_01/0001_p=1.png", "p=1.png"},
        {"/PHOTO_FI/ALBUM_01/0001_01_.PNG;1", "PHOTO FILES/album_01/0001_01_star.png", "star.png"},
        {"/PHOTO_FI/ALBUM_01/0001_02_.PNG;1", "PHOTO FILES/album_01/0001_02_moon.png", "moon.png"},
        {"/PHOTO_FI/ALBUM_01/0004_Q_2.PNG;1", nullptr, "q\\2.png"},
        {"/PHOTO_FI/ALBUM_02/0001_CLI.MPG;1", "PHOTO FILES/album_02/0001_clip=1.mpg", "clip=1.mpg"},
        {"/EXTRAS/01_X_1.TXT;1", "Extras/01_x=1.txt", "x=1.txt"},
        {"/EXTRAS/03_Y_2.TXT;1", nullptr, "y\\2.txt"},
    };
    // 7-Zip's -slt listing gives one "Path = " line per UDF file, holding the full names.
    const std::string strUdf = RunTool({"7zz", "l", "-slt", "-ba", m_strImage}).output;
    for (const OnDisc& file : files) {
        EXPECT_NE(strIsoNames.find(std::string(file.iso9660) + "\n"), std::string::npos) << file.iso9660 << " in\n"
                                                                                         << strIsoNames;
        if (file.source) {
            // isoinfo -x writes the file's bytes to standard output; each source file holds its
            // own name, so equality shows which file was grafted.
            EXPECT_EQ(RunTool({"isoinfo", "-i", m_strImage, "-x", file.iso9660}).output, file.source) << file.iso9660;
        }
        if (file.udf) {
            EXPECT_NE(strUdf.find(std::string("Path = ") + file.udf + "\n"), std::string::npos) << file.udf << " in\n"
                                                                                                << strUdf;
        }
    }
    // The video itself is still there, and nothing the list left out came along.
    EXPECT_NE(strIsoNames.find("/VIDEO_TS/VTS_01_1.VOB;1"), std::string::npos) << strIsoNames;
    // Extra 02 was the gone file, and photo 0002 was blank.jpg, a program file; neither may
    // appear.
    EXPECT_EQ(strIsoNames.find("/EXTRAS/02_"), std::string::npos) << strIsoNames;
    EXPECT_EQ(strIsoNames.find("/PHOTO_FI/ALBUM_01/0002_"), std::string::npos) << strIsoNames;
}

// Runs the case once without Joliet and once with it, named "iso9660" and "joliet".
INSTANTIATE_TEST_SUITE_P(Joliet, MkisofsWithPathList, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "joliet" : "iso9660"; });
