// The external engine against a scripted library: connecting and its refusals, the container a DVD
// burn fills, and the burn's speed, flags and result.
#include "production/nero_engine.h"

#include "burn_test_doubles.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Test double for the library. version through bErased script its answers, and the engine reads
// them. pCalls through nSpeed record what the engine did, for the test to check afterwards.
struct FakeNeroApi : INeroApi {
    // Major version 6 is the one the connect test accepts; changing nMajor to 5 is refused.
    NeroVersion version{6, 6, 1, 4};
    // When false, GetAPIVersionEx reports failure even though it still fills in the version.
    bool bVersion = true;
    // Returned by Init. The connect test accepts 0 and refuses 1 and 7.
    int nInit = 0;
    // The disc answered once `discs` is used up. The blank constants below set the second member
    // to true.
    NeroDiscInfo disc{kNeroMediaDVDMinusR, true};
    // Disc information answered in turn before `disc` (a disc changed after a Retry); nullopt: none.
    std::vector<std::optional<NeroDiscInfo>> discs;
    // Each IsDeviceReady call consumes the front entry. Once the list is empty, every call answers
    // 0, which the disc checks take as ready.
    std::vector<int> readyStates; // answered in turn before 0
    // Answered for any argument. With the default list, the highest speed is 5540.
    std::vector<int> speeds{2770, 5540};
    // The result both Burn and BurnImage return, so setting it to nonzero scripts a failed burn.
    int nResult = 0;
    // The erase dialog reports this many seconds. The value -2 leads to the "doesn't support CDRW"
    // line in the dialog test.
    int nErasingTime = 30;
    bool bErased = true;
    // What the engine did.
    std::vector<std::string>* pCalls = nullptr;
    // Copied in Init so a test can call the engine's callbacks as the library would, such as
    // fnUserDialog and fnIdle.
    NeroInitCallbacks callbacks;
    CNeroFileContainer burned;
    std::string strBurnedImage;
    uint32_t dwFlags = 0;
    int nSpeed = 0;
    std::function<void(const NeroBurnProgress&)> fnDuringBurn;

    void Call(const std::string& strName) { pCalls->push_back(strName); }
    bool GetAPIVersionEx(NeroVersion& out) override
    {
        out = version;
        return bVersion;
    }
    int Init(const NeroInitCallbacks& given) override
    {
        callbacks = given;
        return nInit;
    }
    void ClearErrors() override { Call("ClearErrors"); }
    void Done() override { Call("Done"); }
    bool OpenDevice(const std::string& strDevice) override
    {
        Call("OpenDevice " + strDevice);
        return true;
    }
    void CloseDevice() override { Call("CloseDevice"); }
    int IsDeviceReady() override
    {
        // Entries are consumed front to back. For example, {6} answers 6 once and then 0.
        if (readyStates.empty())
            return 0;
        const int nState = readyStates.front();
        readyStates.erase(readyStates.begin());
        return nState;
    }
    // Queued answers are used first. A nullopt entry reports failure and leaves `out` untouched.
    // After the queue empties, `disc` is answered every time.
    bool GetCDInfo(NeroDiscInfo& out) override
    {
        if (discs.empty()) {
            out = disc;
            return true;
        }
        const std::optional<NeroDiscInfo> next = discs.front();
        discs.erase(discs.begin());
        if (next)
            out = *next;
        return next.has_value();
    }
    // Recorded as separate names so tests can count ejects alone.
    bool EjectLoadCD(bool bEject) override
    {
        Call(bEject ? "Eject" : "Load");
        return true;
    }
    int GetCDRWErasingTime() override { return nErasingTime; }
    bool EraseDisc() override
    {
        Call("EraseDisc");
        return bErased;
    }
    std::string GetLocalizedWaitCDText(int nReason) override { return "waiting for reason " + std::to_string(nReason); }
    std::vector<int> GetAvailableSpeeds(int) override { return speeds; }
    // The EXPECT_EQ checks run inside the burn, so every container burn the engine starts must
    // pass this exact mask and these exact options. The container is copied for later inspection.
    // fnDuringBurn runs before Burn returns, so a test can drive the progress callbacks while the
    // burn is under way.
    int Burn(const CNeroFileContainer& container, uint32_t dwMask, uint32_t dwOptions, uint32_t dwBurnFlags,
             int nSpeedKBs, const NeroBurnProgress& progress) override
    {
        Call("Burn");
        EXPECT_EQ(dwMask, 0x780Cu);
        EXPECT_EQ(dwOptions, 0x4018u);
        burned = container;
        dwFlags = dwBurnFlags;
        nSpeed = nSpeedKBs;
        if (fnDuringBurn)
            fnDuringBurn(progress);
        return nResult;
    }
    // Records the cue sheet path, flags and speed the same way Burn does, minus the container.
    int BurnImage(const std::string& strCuePath, uint32_t dwBurnFlags, int nSpeedKBs,
                  const NeroBurnProgress& progress) override
    {
        Call("BurnImage");
        strBurnedImage = strCuePath;
        dwFlags = dwBurnFlags;
        nSpeed = nSpeedKBs;
        if (fnDuringBurn)
            fnDuringBurn(progress);
        return nResult;
    }
    std::string GetErrorLog() override { return {}; }
};

// An engine whose glue hands out the fake (kept by the test through `api`).
struct ScriptedNero {
    // Every call the fake records, in order. It outlives the fake because the engine owns the
    // fake.
    std::vector<std::string> calls;
    // Does not own the fake. It stays null until the engine asks its glue for a library, which
    // happens at NeroEngine_Connect, so reads through it belong after a connect.
    FakeNeroApi* api = nullptr;
    // Runs on the fresh fake before the engine receives it, so scripted answers hold from the
    // engine's first call.
    std::function<void(FakeNeroApi&)> script;
    // Declared last, so it is built after the members its factory captures through `this` and
    // destroyed before them. Each factory call makes a new fake and repoints api to it.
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
    // A default-constructed engine has no factory, and the test expects it to find no library to
    // connect to.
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
    // A fresh ScriptedNero per row keeps recorded calls and scripts from leaking between rows.
    for (const auto& c : cases) {
        ScriptedNero nero;
        nero.script = c.script;
        EXPECT_EQ(nero.engine.NeroEngine_Connect(), c.nConnected) << c.what;
        EXPECT_EQ(nero.engine.IsConnected(), c.nConnected == 1) << c.what;
        nero.engine.NeroEngine_Disconnect();
        // The fake records neither version queries nor Init, so a refused connect shows no calls.
        // A connected engine shows ClearErrors then Done once disconnected.
        const std::vector<std::string> expected =
            c.nConnected ? std::vector<std::string>{"ClearErrors", "Done"} : std::vector<std::string>{};
        EXPECT_EQ(nero.calls, expected) << c.what;
    }
}

TEST(NeroEngine, TheContainerHoldsTheDVDFolderAndTheUsersFiles)
{
    testsupport::ScratchFolder folder;
    fs::create_directories(folder / "DVD_Folder/VIDEO_TS");
    // Each file holds its own name as content.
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
    // The photo's path is set before it is added to the album.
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
    // The file on disc is named ExtraFiles/01_notes.txt in the list checked below.
    project.GetExtraFilesArray() = {strNotes};
    _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    options.optUDFData.bSaveOriginalFiles = 1;
    options.optUDFData.bSaveExtraFiles = 1;
    options.optUDFData.szVolumeLabel = "TRIP";
    // With the fake's speeds {2770, 5540}, this index yields 5540, checked below.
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
    // A fixed value that depends on the options set above.
    EXPECT_EQ(nero.api->dwFlags, 0x594Cu);
    const CNeroFileContainer& disc = nero.api->burned;
    EXPECT_EQ(disc.GetVolumeName(), "TRIP");
    std::vector<std::string> names;
    // Only the DVD video files carry an order (nOrder >= 0), and the suffix shows it.
    for (const CNeroFileContainer::File& file : disc.Files())
        names.push_back(file.strOnDisc + (file.nOrder >= 0 ? " #" + std::to_string(file.nOrder) : ""));
    // The expected order puts VIDEO_TS.VOB first, then the title VOBs, then the title set's IFO
    // and BUP, and VIDEO_TS.IFO and .BUP last. After them come the music, the photos numbered with
    // four digits, and the video album's clips under PHOTO FILES as album_02, because albums are
    // numbered in the order they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"VIDEO_TS/VIDEO_TS.VOB #0", "VIDEO_TS/VTS_01_1.VOB #1",
                                               "VIDEO_TS/VTS_01_2.VOB #2", "VIDEO_TS/VTS_01_0.IFO #3",
                                               "VIDEO_TS/VTS_01_0.BUP #4", "VIDEO_TS/VIDEO_TS.IFO #5",
                                               "VIDEO_TS/VIDEO_TS.BUP #6", "MUSIC FILES/album_01/01_song.wav",
                                               "PHOTO FILES/album_01/0001_beach.png", "PHOTO FILES/album_02/0001_a.mpg",
                                               "PHOTO FILES/album_02/0002_b.mpg", "ExtraFiles/01_notes.txt"}));
    // Folders are listed even when nothing is placed in them, such as AUDIO_TS and a music folder
    // for the video album.
    for (const char* folderName :
         {"AUDIO_TS", "VIDEO_TS", "PHOTO FILES/album_02", "MUSIC FILES/album_02", "ExtraFiles"})
        EXPECT_NE(std::find(disc.Folders().begin(), disc.Folders().end(), folderName), disc.Folders().end())
            << folderName;

    // A failed burn is the burn's error, not only a log line.
    nero.api->nResult = 3;
    // The scripted failure code comes back as the function's result, and a message is set as well.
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
    // The cases pin the results. Media DVD-R with index 4 and drive list {2770, 8310} gives 8310.
    // DVD+R with index 2 and no list gives 5540. DVD+RW with index 7 and {4155} gives 4155. DVD-RW
    // with index 1 and {11080} gives 2770. Media 0x0101 with index 3 gives 1385.
    for (const auto& c : cases)
        EXPECT_EQ(NeroWriteSpeed(c.nMedia, c.nIndex, c.drive), c.nSpeed) << c.nMedia << " " << c.nIndex;
}

namespace {

using burntest::Asked;
using burntest::ScriptedPrompter;
using A = EBoxAnswer;
using I = EBoxIcon;

const NeroDiscInfo kBlankDVDR{kNeroMediaDVDMinusR, true};
const NeroDiscInfo kWrittenDVDR{kNeroMediaDVDMinusR, false};
const NeroDiscInfo kBlankCDR{kNeroMediaCDR, true};

// One disc-check scenario. readyStates and discs script the fake, and answers feed the prompter in
// order. expected lists each prompt as its message number and icon. nSimulateAfter is the simulate
// value the check leaves, and nEjects counts ejects.
struct NeroDiscCase {
    const char* what;
    bool bCD;
    std::vector<int> readyStates;
    // The last entry must hold a value, because it also becomes the fake's fallback disc.
    std::vector<std::optional<NeroDiscInfo>> discs; // the last one stays
    // Passed by reference to the DVD check, which may change it. DVD+R goes from 0 to 1 after Yes,
    // and DVD+RW keeps 2 after No. The CD check never receives it.
    int nSimulate;
    std::vector<A> answers;
    std::vector<Asked> expected;
    int nResult;
    int nSimulateAfter;
    int nEjects;
};

} // namespace

TEST(NeroEngine, DiscChecksFollowTheMediaTheLibraryReports)
{
    const NeroDiscCase cases[] = {
        {"blank DVD-R", false, {}, {kBlankDVDR}, 1, {}, {}, 1, 1, 0},
        {"no disc, then ready", false, {6}, {kBlankDVDR}, 1, {A::Retry}, {{115, I::Error}}, 1, 1, 0},
        {"busy, cancelled", false, {2}, {kBlankDVDR}, 1, {A::Cancel}, {{57505, I::Error}}, 0, 1, 0},
        {"DVD+R simulation turns into a write",
         false,
         {},
         {NeroDiscInfo{kNeroMediaDVDPlusR, true}},
         0,
         {A::Yes},
         {{129, I::Question}},
         1,
         1,
         0},
        {"DVD+RW two passes declined",
         false,
         {},
         {NeroDiscInfo{kNeroMediaDVDPlusRW, false}},
         2,
         {A::No},
         {{129, I::Question}},
         0,
         2,
         0},
        {"written DVD-R ejected, then a blank one",
         false,
         {},
         {kWrittenDVDR, kBlankDVDR},
         1,
         {A::Retry},
         {{130, I::Error}},
         1,
         1,
         1},
        {"written DVD-RW overwritten",
         false,
         {},
         {NeroDiscInfo{kNeroMediaDVDMinusRW, false}},
         1,
         {A::Yes},
         {{131, I::Question}},
         1,
         1,
         0},
        {"written DVD-RW kept and ejected",
         false,
         {},
         {NeroDiscInfo{kNeroMediaDVDMinusRW, false}},
         1,
         {A::No},
         {{131, I::Question}},
         0,
         1,
         1},
        {"a CD for a DVD, cancelled", false, {}, {kBlankCDR}, 1, {A::Cancel}, {{117, I::None}}, 0, 1, 1},
        {"no information, then blank",
         false,
         {},
         {std::nullopt, kBlankDVDR},
         1,
         {A::Retry},
         {{132, I::Error}},
         1,
         1,
         0},
        {"blank CD-R", true, {}, {kBlankCDR}, 1, {}, {}, 1, 1, 0},
        {"written CD-R, cancelled",
         true,
         {},
         {NeroDiscInfo{kNeroMediaCDR, false}},
         1,
         {A::Cancel},
         {{57414, I::Error}},
         0,
         1,
         1},
        {"CD-RW overwritten",
         true,
         {},
         {NeroDiscInfo{kNeroMediaCDRW, false}},
         1,
         {A::Yes},
         {{57415, I::Question}},
         1,
         1,
         0},
        {"a DVD for a CD, then a CD-R", true, {}, {kBlankDVDR, kBlankCDR}, 1, {A::Retry}, {{57423, I::None}}, 1, 1, 0},
    };
    for (const NeroDiscCase& c : cases) {
        ScriptedNero nero;
        // Captures the row by reference. The script runs during the connect below, within the same
        // iteration, while the row exists.
        nero.script = [&c](FakeNeroApi& api) {
            api.readyStates = c.readyStates;
            api.discs = c.discs;
            // Dereferences the last entry unchecked, which is why every row ends with a disc
            // rather than nullopt.
            api.disc = *c.discs.back();
        };
        ASSERT_EQ(nero.engine.NeroEngine_Connect(), 1);
        ScriptedPrompter prompter(c.answers);
        int nSimulate = c.nSimulate;
        // Physical recorders must never ask for an image file, so any call fails the test.
        const auto noFile = [](const std::string&, const std::string&) {
            ADD_FAILURE() << "a recorder asks for no image file";
            return std::string();
        };
        const NeroDeviceRecord device{"Recorder 1", "ATAPI"};
        // Only the DVD check takes the simulate value.
        const int nResult = c.bCD ? nero.engine.NeroEngine_CheckCDDisc(device, prompter, noFile)
                                  : nero.engine.NeroEngine_CheckDVDDisc(device, nSimulate, prompter, noFile);
        EXPECT_EQ(nResult, c.nResult) << c.what;
        EXPECT_EQ(prompter.asked, c.expected) << c.what;
        EXPECT_EQ(nSimulate, c.nSimulateAfter) << c.what;
        EXPECT_EQ(std::count(nero.calls.begin(), nero.calls.end(), "Eject"), c.nEjects) << c.what;
        // Whatever the outcome, the device is opened first and closed last.
        EXPECT_EQ(nero.calls.front(), "OpenDevice Recorder 1") << c.what;
        EXPECT_EQ(nero.calls.back(), "CloseDevice") << c.what;
    }
}

// The library's image recorder touches no disc: the check asks for the file, which the library is then
// given when it asks for the image's name.
TEST(NeroEngine, TheImageRecorderAsksForItsFileOnly)
{
    ScriptedNero nero;
    ASSERT_EQ(nero.engine.NeroEngine_Connect(), 1);
    ScriptedPrompter prompter({});
    // The "Virtual" record stands for the image recorder. The check below expects no device calls
    // for it.
    const NeroDeviceRecord image{"Image Recorder", "Virtual"};
    std::vector<std::string> offered;
    std::string strAnswer = "/discs/trip.iso";
    // Records the default name and filter it was offered. It returns whatever strAnswer holds at
    // the time of the call, so clearing strAnswer later makes it answer empty.
    const auto choose = [&](const std::string& strName, const std::string& strFilter) {
        offered.push_back(strName + " " + strFilter);
        return strAnswer;
    };
    int nSimulate = 1;
    EXPECT_EQ(nero.engine.NeroEngine_CheckDVDDisc(image, nSimulate, prompter, choose), 1);
    EXPECT_TRUE(nero.calls.empty());
    std::string strReply;
    // When the library asks for the image's name, the engine replies with the file chosen during
    // the check.
    EXPECT_EQ(nero.api->callbacks.fnUserDialog({ENeroDialog::ImageFileName}, strReply), 1);
    EXPECT_EQ(strReply, "/discs/trip.iso");
    strAnswer.clear();
    // An empty choice counts as the user cancelling, and the check returns 0.
    EXPECT_EQ(nero.engine.NeroEngine_CheckCDDisc(image, prompter, choose), 0) << "the user cancelled";
    // The DVD check offers an .iso name with .iso listed first. The CD check offers an .nrg name
    // and filter.
    EXPECT_EQ(offered, (std::vector<std::string>{
                           "MyPhotoAlbum.iso Image Files (*.iso)|*.iso|Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||",
                           "MyPhotoAlbum.nrg Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||"}));
}

TEST(NeroEngine, UserDialogsAndIdleWhileTheLibraryBurns)
{
    ScriptedNero nero;
    ASSERT_EQ(nero.engine.NeroEngine_Connect(), 1);
    // Answers are consumed in order, one for each request that prompts.
    ScriptedPrompter prompter({A::Ok, A::Retry, A::Cancel, A::Ok, A::Ok});
    std::vector<std::string> lines;
    // Gives the engine the prompter for questions and a sink for status lines, collected here in
    // `lines`.
    nero.engine.SetUserDialog(&prompter, [&lines](const std::string& strLine) { lines.push_back(strLine); });
    const NeroInitCallbacks& library = nero.api->callbacks;
    // Calls the callback the engine gave the library at Init and drops the text reply.
    const auto dialog = [&](NeroDialogRequest request) {
        std::string strReply;
        return library.fnUserDialog(request, strReply);
    };
    const struct {
        NeroDialogRequest request;
        int nAnswer;
    } cases[] = {
        {{ENeroDialog::Unsupported}, 3},
        {{ENeroDialog::DiscNotEmpty}, 5},
        {{ENeroDialog::AutoLoaderFull}, 5},
        {{ENeroDialog::TooMuchData, 2400000, 2295104}, 0},
        {{ENeroDialog::WaitForDisc, 0, 0, kNeroWaitNoDisc}, 1},
        {{ENeroDialog::WaitForDisc, 0, 0, kNeroWaitNoDisc}, 0},
        {{ENeroDialog::WaitForDisc, 0, 0, kNeroWaitNoSpace}, 0},
        {{ENeroDialog::WaitForDisc, 0, 0, 3}, 0},
        {{ENeroDialog::EraseDisc}, 5},
        {{static_cast<ENeroDialog>(99)}, 0},
    };
    // The cast prints the request type as a number when a row fails.
    for (const auto& c : cases)
        EXPECT_EQ(dialog(c.request), c.nAnswer) << static_cast<int>(c.request.eType);
    // The too-much-data prompt quotes both block counts from the request.
    EXPECT_NE(prompter.texts.at(0).find("Total blocks to be written to disc: 2400000\nFree capacity on disc in "
                                        "blocks: 2295104."),
              std::string::npos)
        << prompter.texts.at(0);
    EXPECT_EQ(prompter.texts.at(1), "Please insert an Empty CD/DVD to retry. Click No to cancel");
    // A wait reason other than the two named ones is logged with the library's own text. Erasing
    // logs the time from GetCDRWErasingTime, then its success.
    EXPECT_EQ(lines, (std::vector<std::string>{"waiting for reason 3", "Erasing DVD/CD-RW. This will take 30 seconds.",
                                               "Erasing DVD/CD-RW finished successfully"}));
    // A failed erase with the time -2 logs the unsupported-recorder line and prompts an error, yet
    // the dialog still returns 5.
    nero.api->bErased = false;
    nero.api->nErasingTime = -2;
    EXPECT_EQ(dialog({ENeroDialog::EraseDisc}), 5);
    EXPECT_EQ(lines.back(), "This CD recorder doesn't support CDRW");
    EXPECT_EQ(prompter.texts.back(), "Error erasing the DVD/CD-RW");

    // The idle callback reports 1 only after SetAborted(true).
    EXPECT_EQ(library.fnIdle(), 0);
    nero.engine.SetAborted(true);
    EXPECT_EQ(library.fnIdle(), 1);
}

TEST(NeroEngine, AVcdImageIsBurnedWithItsCueSheet)
{
    ScriptedNero nero;
    ASSERT_EQ(nero.engine.NeroEngine_Connect(), 1);
    std::vector<int> positions;
    std::vector<std::string> texts;
    // The engine's progress callbacks forward the percentage and phase to the functions passed to
    // BurnVCDImage. fnAborted sees the flag set just below.
    nero.api->fnDuringBurn = [&](const NeroBurnProgress& progress) {
        progress.fnPercent(40);
        progress.fnPhase("Writing tracks");
        EXPECT_TRUE(progress.fnAborted());
    };
    nero.engine.SetAborted(true);
    int nResult = -1;
    std::string strError;
    // A return of 1 means the burn was attempted. The burn's own result comes through nResult.
    EXPECT_EQ(nero.engine.NeroEngine_BurnVCDImage(
                  "Recorder 1", "/work/disc.cue", [&](int nPos) { positions.push_back(nPos); },
                  [&](const std::string& strText) { texts.push_back(strText); }, nResult, strError),
              1);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(nero.api->strBurnedImage, "/work/disc.cue");
    // A fixed value, and a speed of 0, for every image burn shown here.
    EXPECT_EQ(nero.api->dwFlags, 0x10Cu);
    EXPECT_EQ(nero.api->nSpeed, 0);
    EXPECT_EQ(positions, std::vector<int>{40});
    EXPECT_EQ(texts, std::vector<std::string>{"Writing tracks"});
    // The abort flag set before the burn is cleared once the burn ends.
    EXPECT_FALSE(nero.engine.IsAborted()) << "the flag is cleared after the burn";
    EXPECT_EQ(nero.calls, (std::vector<std::string>{"OpenDevice Recorder 1", "BurnImage", "CloseDevice"}));

    // A failed burn says so; a path the library would cut short is refused before anything is burned.
    nero.api->fnDuringBurn = nullptr;
    nero.api->nResult = 3;
    EXPECT_EQ(nero.engine.NeroEngine_BurnVCDImage("Recorder 1", "/work/disc.cue", {}, {}, nResult, strError), 1);
    EXPECT_EQ(nResult, 3);
    EXPECT_EQ(strError, "BurnCD() : burn failed");
    nero.calls.clear();
    // A path of 265 characters (slash, 260 letters, ".cue") is refused with 0. The device is
    // opened and closed, but BurnImage is never called.
    EXPECT_EQ(nero.engine.NeroEngine_BurnVCDImage("Recorder 1", "/" + std::string(260, 'x') + ".cue", {}, {}, nResult,
                                                  strError),
              0);
    EXPECT_EQ(nero.calls, (std::vector<std::string>{"OpenDevice Recorder 1", "CloseDevice"}));

    CNeroEngine absent;
    // Without a connected library, nothing is burned and the function returns 0.
    EXPECT_EQ(absent.NeroEngine_BurnVCDImage("Recorder 1", "/work/disc.cue", {}, {}, nResult, strError), 0);
}
