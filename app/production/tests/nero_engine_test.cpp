// The external engine against a scripted library: connecting and its refusals, the container a DVD
// burn fills, and the burn's speed, flags and result.
#include "production/nero_engine.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct FakeNeroApi : INeroApi {
    NeroVersion version{6, 6, 1, 4};
    bool bVersion = true;
    int nInit = 0;
    int nMedia = kNeroMediaDVDMinusR;
    std::vector<int> speeds{2770, 5540};
    int nResult = 0;
    // What the engine did.
    std::vector<std::string>* pCalls = nullptr;
    CNeroFileContainer burned;
    uint32_t dwFlags = 0;
    int nSpeed = 0;

    void Call(const std::string& strName) { pCalls->push_back(strName); }
    bool GetAPIVersionEx(NeroVersion& out) override
    {
        out = version;
        return bVersion;
    }
    int Init() override { return nInit; }
    void ClearErrors() override { Call("ClearErrors"); }
    void Done() override { Call("Done"); }
    bool OpenDevice(const std::string& strDevice) override
    {
        Call("OpenDevice " + strDevice);
        return true;
    }
    void CloseDevice() override { Call("CloseDevice"); }
    bool GetCDInfo(int& nType) override
    {
        nType = nMedia;
        return true;
    }
    std::vector<int> GetAvailableSpeeds(int) override { return speeds; }
    int Burn(const CNeroFileContainer& container, uint32_t dwMask, uint32_t dwOptions, uint32_t dwBurnFlags,
             int nSpeedKBs, const NeroBurnProgress&) override
    {
        Call("Burn");
        EXPECT_EQ(dwMask, 0x780Cu);
        EXPECT_EQ(dwOptions, 0x4018u);
        burned = container;
        dwFlags = dwBurnFlags;
        nSpeed = nSpeedKBs;
        return nResult;
    }
    std::string GetErrorLog() override { return {}; }
};

// An engine whose glue hands out the fake (kept by the test through `api`).
struct ScriptedNero {
    std::vector<std::string> calls;
    FakeNeroApi* api = nullptr;
    std::function<void(FakeNeroApi&)> script;
    CNeroEngine engine{[this](std::string&) {
        auto fake = std::make_unique<FakeNeroApi>();
        fake->pCalls = &calls;
        if (script)
            script(*fake);
        api = fake.get();
        return std::unique_ptr<INeroApi>(std::move(fake));
    }};
};

} // namespace

TEST(NeroEngine, ConnectsOnlyToVersionSixThatInitialises)
{
    CNeroEngine absent;
    EXPECT_EQ(absent.NeroEngine_Connect(), 0) << "no library on this system";
    EXPECT_FALSE(absent.IsConnected());

    const struct {
        const char* what;
        std::function<void(FakeNeroApi&)> script;
        int nConnected;
    } cases[] = {
        {"version 6", nullptr, 1},
        {"version 5", [](FakeNeroApi& api) { api.version.nMajor = 5; }, 0},
        {"no version", [](FakeNeroApi& api) { api.bVersion = false; }, 0},
        {"invalid arguments", [](FakeNeroApi& api) { api.nInit = 1; }, 0},
        {"other failure", [](FakeNeroApi& api) { api.nInit = 7; }, 0},
    };
    for (const auto& c : cases) {
        ScriptedNero nero;
        nero.script = c.script;
        EXPECT_EQ(nero.engine.NeroEngine_Connect(), c.nConnected) << c.what;
        EXPECT_EQ(nero.engine.IsConnected(), c.nConnected == 1) << c.what;
        nero.engine.NeroEngine_Disconnect();
        const std::vector<std::string> expected =
            c.nConnected ? std::vector<std::string>{"ClearErrors", "Done"} : std::vector<std::string>{};
        EXPECT_EQ(nero.calls, expected) << c.what;
    }
}

TEST(NeroEngine, TheContainerHoldsTheDVDFolderAndTheUsersFiles)
{
    testsupport::ScratchFolder folder;
    fs::create_directories(folder / "DVD_Folder/VIDEO_TS");
    for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VIDEO_TS.VOB", "VTS_01_0.IFO", "VTS_01_0.BUP",
                             "VTS_01_1.VOB", "VTS_01_2.VOB"})
        folder.Write(std::string("DVD_Folder/VIDEO_TS/") + name, name);
    testsupport::MakeTone(folder / "song.wav", 1, 44100, 1);
    const std::string strPhoto = folder.Write("beach.png", "png").string();
    const std::string strClipA = folder.Write("a.mpg", "a").string();
    const std::string strClipB = folder.Write("b.mpg", "b").string();
    const std::string strNotes = folder.Write("notes.txt", "notes").string();

    CDVDProject project;
    CDVDAlbumImage* pPhotos = project.AllocImageAlbum();
    project.AddAlbum(pPhotos);
    pPhotos->RemoveAllBackgroundMusic();
    ASSERT_TRUE(pPhotos->AddBackgroundMusic((folder / "song.wav").string()));
    auto* pPhoto = new CDVDImage(nullptr);
    pPhoto->Put_strPathName(strPhoto);
    pPhotos->AddDVDImage(pPhoto);
    CDVDAlbumMovie* pVideos = project.AllocMovieAlbum();
    project.AddAlbum(pVideos);
    for (const std::string& strClip : {strClipA, strClipB}) {
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = strClip;
        pVideos->AddVideoItemData(pClip, false);
    }
    project.GetExtraFilesArray() = {strNotes};
    _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    options.optUDFData.bSaveOriginalFiles = 1;
    options.optUDFData.bSaveExtraFiles = 1;
    options.optUDFData.szVolumeLabel = "TRIP";
    options.optRecorderData.nSpeed = 4; // the drive's highest
    options.optRecorderData.bEnableBurnProof = 1;

    ScriptedNero nero;
    ASSERT_EQ(nero.engine.NeroEngine_Connect(), 1);
    std::string strError;
    EXPECT_EQ(
        nero.engine.NeroEngine_BurnDVDFolder(project, "Recorder 1", (folder / "DVD_Folder").string(), {}, strError), 0)
        << strError;
    EXPECT_EQ(nero.calls, (std::vector<std::string>{"OpenDevice Recorder 1", "Burn", "CloseDevice"}));
    EXPECT_EQ(nero.api->nSpeed, 5540);
    EXPECT_EQ(nero.api->dwFlags, 0x594Cu);
    const CNeroFileContainer& disc = nero.api->burned;
    EXPECT_EQ(disc.GetVolumeName(), "TRIP");
    std::vector<std::string> names;
    for (const CNeroFileContainer::File& file : disc.Files())
        names.push_back(file.strOnDisc + (file.nOrder >= 0 ? " #" + std::to_string(file.nOrder) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"VIDEO_TS/VIDEO_TS.VOB #0", "VIDEO_TS/VTS_01_1.VOB #1",
                                               "VIDEO_TS/VTS_01_2.VOB #2", "VIDEO_TS/VTS_01_0.IFO #3",
                                               "VIDEO_TS/VTS_01_0.BUP #4", "VIDEO_TS/VIDEO_TS.IFO #5",
                                               "VIDEO_TS/VIDEO_TS.BUP #6", "MUSIC FILES/album_01/01_song.wav",
                                               "PHOTO FILES/album_01/0001_beach.png", "PHOTO FILES/album_02/0001_a.mpg",
                                               "PHOTO FILES/album_02/0002_b.mpg", "ExtraFiles/01_notes.txt"}));
    for (const char* folderName :
         {"AUDIO_TS", "VIDEO_TS", "PHOTO FILES/album_02", "MUSIC FILES/album_02", "ExtraFiles"})
        EXPECT_NE(std::find(disc.Folders().begin(), disc.Folders().end(), folderName), disc.Folders().end())
            << folderName;

    // A failed burn is the burn's error, not only a log line.
    nero.api->nResult = 3;
    EXPECT_EQ(
        nero.engine.NeroEngine_BurnDVDFolder(project, "Recorder 1", (folder / "DVD_Folder").string(), {}, strError), 3);
    EXPECT_EQ(strError, "BurnCD() : burn failed");

    // A folder without its title set's files is refused before anything is burned.
    fs::remove(folder / "DVD_Folder/VIDEO_TS/VTS_01_0.BUP");
    nero.calls.clear();
    EXPECT_EQ(
        nero.engine.NeroEngine_BurnDVDFolder(project, "Recorder 1", (folder / "DVD_Folder").string(), {}, strError),
        -1);
    EXPECT_EQ(strError, "DVD file : VTS_01_0.BUP is missing!");
    EXPECT_EQ(nero.calls, (std::vector<std::string>{"OpenDevice Recorder 1", "CloseDevice"}));
}

TEST(NeroEngine, WriteSpeedByMediaAndIndexHeldToTheDrive)
{
    const struct {
        int nMedia, nIndex;
        std::vector<int> drive;
        int nSpeed;
    } cases[] = {
        {kNeroMediaDVDMinusR, 4, {2770, 8310}, 8310},
        {kNeroMediaDVDPlusR, 2, {}, 5540},
        {kNeroMediaDVDPlusRW, 7, {4155}, 4155},
        {kNeroMediaDVDMinusRW, 1, {11080}, 2770},
        {0x0101, 3, {11080}, 1385},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeroWriteSpeed(c.nMedia, c.nIndex, c.drive), c.nSpeed) << c.nMedia << " " << c.nIndex;
}
