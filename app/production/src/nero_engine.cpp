/*
 * Drives a burn through the burning library's interface. Connect gets the interface from m_fnGlue,
 * requires version 6 or above and installs idle and dialog callbacks; only then is m_api set.
 * BurnDVDFolder opens the device and fills a CNeroFileContainer: first the VIDEO_TS files with
 * play order numbers, then optional photo, music and extra files. It then picks a speed from the
 * disc in the drive and calls Burn. EndBurn closes the device and turns the result number into log
 * and error text. Every burn step needs a successful Connect first.
 */
#include "production/nero_engine.h"

#include "production/dvd_iso_command.h"
#include "production/dvd_write_speed.h"

#include "core/log.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Speed passed to Burn when the drive's disc information cannot be read.
constexpr int kNoDiscSpeed = 1385;
constexpr uint32_t kMediaMask = 0x780C;
constexpr uint32_t kOptions = 0x4018;
constexpr uint32_t kFlags = 0x590C;
constexpr uint32_t kFlagsBurnProof = 0x594C;

bool Exists(const fs::path& path)
{
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The folders of the files' paths on the disc, each once, parents first.
void AddFoldersOf(CNeroFileContainer& container, const std::vector<DiscFile>& files)
{
    // Seeded with the folders the container already has, so folders such as PHOTO FILES added
    // earlier are not added twice. Example: "a/b/c.jpg" adds "a" and then "a/b", each only once,
    // parents before children.
    std::set<std::string> made(container.Folders().begin(), container.Folders().end());
    for (const DiscFile& file : files) {
        for (size_t slash = file.strOnDisc.find('/'); slash != std::string::npos;
             slash = file.strOnDisc.find('/', slash + 1)) {
            const std::string strFolder = file.strOnDisc.substr(0, slash);
            if (made.insert(strFolder).second)
                container.AddFolder(strFolder);
        }
    }
}

void AddFiles(CNeroFileContainer& container, CDVDProject& project, bool bOriginal, bool bExtra)
{
    std::string strError;
    // Folders go in first, then files with order -1. Only the VIDEO_TS files get explicit order
    // numbers.
    const std::vector<DiscFile> files = ListDiscFiles(project, bOriginal, bExtra, strError);
    // A line break only troubles a list file; the container takes any name.
    AddFoldersOf(container, files);
    for (const DiscFile& file : files)
        container.AddFile(file.strOnDisc, file.strSource, -1);
}

} // namespace

void CNeroFileContainer::AddFolder(const std::string& strOnDisc)
{
    m_folders.push_back(strOnDisc);
}

void CNeroFileContainer::AddFile(const std::string& strOnDisc, const std::string& strSource, int nOrder)
{
    m_files.push_back({strOnDisc, strSource, nOrder});
}

std::unique_ptr<INeroApi> ConnectNeroGlue(std::string& strError)
{
    strError = "NeroAPI is not installed on this system";
    return nullptr;
}

int CNeroEngine::NeroEngine_Connect()
{
    // Disconnecting first means a second Connect releases the old interface. On any failure below,
    // m_api stays null.
    NeroEngine_Disconnect();
    std::string strError;
    std::unique_ptr<INeroApi> api = m_fnGlue(strError);
    if (!api) {
        TheLog().WriteFormat("Cannot connect to NeroAPI (%s)", strError.c_str());
        return 0;
    }
    NeroVersion version;
    if (!api->GetAPIVersionEx(version)) {
        TheLog().WriteLine("Could not get NeroAPI version number");
        return 0;
    }
    TheLog().WriteFormat("Nero API version %d.%d.%d.%d", version.nMajor, version.nMinor, version.nRelease,
                         version.nBuild);
    if (version.nMajor < 6) {
        TheLog().WriteLine("Nero 6 or above is required");
        return 0;
    }
    NeroInitCallbacks callbacks;
    // The callbacks capture this, so the interface must not call them once the engine is gone.
    callbacks.fnIdle = [this] { return NeroEngine_Idle(); };
    callbacks.fnUserDialog = [this](const NeroDialogRequest& request, std::string& strReply) {
        return NeroEngine_UserDialog(request, strReply);
    };
    switch (api->Init(callbacks)) {
    case 0:
        TheLog().WriteLine("Initialization of the NeroAPI successful.");
        // The interface is kept only when Init returns 0; on any other result it is dropped when
        // api leaves scope.
        m_api = std::move(api);
        return 1;
    case 1: TheLog().WriteLine("The arguments are not valid."); return 0;
    default: TheLog().WriteLine("An error occured. The type of error cannot be determined."); return 0;
    }
}

void CNeroEngine::NeroEngine_Disconnect()
{
    if (!m_api)
        return;
    // Errors are cleared and Done called before the interface is released.
    m_api->ClearErrors();
    m_api->Done();
    m_api.reset();
}

// Adds the DVD files with order numbers 0, 1, 2… in this sequence: VIDEO_TS.VOB if present; then,
// for each title set n, VTS_nn_0.VOB, VTS_nn_1.VOB onwards up to the first gap, then its IFO and
// BUP. The first n with no VTS_nn_1.VOB ends the walk, and VIDEO_TS.IFO and .BUP must then exist.
// Example: two sets, 01 and 02, end at n = 3. Returns false with strError naming the first
// required file that is missing.
bool NeroEngine_CheckDVDFolder(CNeroFileContainer& container, const std::string& strFolder, std::string& strError)
{
    const fs::path videoTs = fs::path(strFolder) / "VIDEO_TS";
    // AUDIO_TS is always added, as an empty folder.
    container.AddFolder("AUDIO_TS");
    container.AddFolder("VIDEO_TS");
    int nOrder = 0;
    const auto add = [&](const std::string& strName) {
        container.AddFile("VIDEO_TS/" + strName, (videoTs / strName).string(), nOrder++);
    };
    const auto require = [&](const std::string& strName, const std::string& strShown) {
        if (Exists(videoTs / strName)) {
            add(strName);
            return true;
        }
        // strShown is the full path for the VIDEO_TS files but only the bare name for a title
        // set's IFO and BUP.
        strError = "DVD file : " + strShown + " is missing!";
        return false;
    };
    if (Exists(videoTs / "VIDEO_TS.VOB"))
        add("VIDEO_TS.VOB");
    char name[32];
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "VTS_%02d_0.VOB", n);
        if (Exists(videoTs / name))
            add(name);
        int k = 1;
        for (;; ++k) {
            std::snprintf(name, sizeof name, "VTS_%02d_%d.VOB", n, k);
            if (!Exists(videoTs / name))
                break;
            add(name);
        }
        if (k == 1)
            return require("VIDEO_TS.IFO", (videoTs / "VIDEO_TS.IFO").string()) &&
                   require("VIDEO_TS.BUP", (videoTs / "VIDEO_TS.BUP").string());
        std::snprintf(name, sizeof name, "VTS_%02d_0.IFO", n);
        if (!require(name, name))
            return false;
        std::snprintf(name, sizeof name, "VTS_%02d_0.BUP", n);
        if (!require(name, name))
            return false;
    }
}

void NeroEngine_AddPhotoMusicFiles(CNeroFileContainer& container, CDVDProject& project)
{
    // Nothing is added unless originals are to be kept. When they are, album_01, album_02… folders
    // are made for every album, even an album with no files.
    if (!project.GetOptionsData()->optUDFData.bSaveOriginalFiles)
        return;
    container.AddFolder("PHOTO FILES");
    container.AddFolder("MUSIC FILES");
    const int nAlbums = project.GetDVDAlbumArray().GetCount();
    char folder[32];
    for (int l = 1; l <= nAlbums; ++l) {
        std::snprintf(folder, sizeof folder, "album_%02d", l);
        container.AddFolder(std::string("PHOTO FILES/") + folder);
        container.AddFolder(std::string("MUSIC FILES/") + folder);
    }
    AddFiles(container, project, true, false);
}

void NeroEngine_AddExtraFiles(CNeroFileContainer& container, CDVDProject& project)
{
    // Like the other engines, only when the user chose to keep them.
    if (project.GetOptionsData()->optUDFData.bSaveExtraFiles && !project.GetExtraFilesArray().empty())
        AddFiles(container, project, false, true);
}

const char* NeroBurnResultText(int nResult)
{
    static constexpr const char* kTexts[] = {
        "BurnCD() : burn successful", "BurnCD() : unknown CD format",    "BurnCD() : invalid drive",
        "BurnCD() : burn failed",     "BurnCD() : function not allowed", "BurnCD() : drive not allowed",
        "BurnCD() : user aborted",    "BurnCD() : bad message file",
    };
    // Results 0 to 7 index the table; any other value, negative included, gives the unknown-error
    // text.
    return nResult >= 0 && nResult < 8 ? kTexts[nResult] : "BurnCD() : unknown error";
}

// Maps the speed index to a speed for the media kind. The highest choice becomes the drive's
// fastest listed speed, and any other choice is capped at it. Example with drive speeds {4, 8,
// 16}: a choice of 24 becomes 16, and 8 stays 8. With an empty list nHighest is 0, so the highest
// choice gives 0 and other choices are not capped.
int NeroWriteSpeed(int nMediaType, int nSpeedIndex, const std::vector<int>& driveSpeeds)
{
    const EDvdMediaKind eKind =
        nMediaType == kNeroMediaDVDMinusR || nMediaType == kNeroMediaDVDMinusRW ? EDvdMediaKind::Minus
        : nMediaType == kNeroMediaDVDPlusR || nMediaType == kNeroMediaDVDPlusRW ? EDvdMediaKind::Plus
                                                                                : EDvdMediaKind::Other;
    int nSpeed = DvdWriteSpeedOfIndex(eKind, nSpeedIndex);
    const int nHighest = driveSpeeds.empty() ? 0 : *std::max_element(driveSpeeds.begin(), driveSpeeds.end());
    if (nSpeed == kHighestDvdSpeed)
        nSpeed = nHighest;
    else if (nHighest != 0 && nSpeed > nHighest)
        nSpeed = nHighest;
    return nSpeed;
}

int CNeroEngine::NeroEngine_BurnDVDFolder(CDVDProject& project, const std::string& strDevice,
                                          const std::string& strFolder, const NeroBurnProgress& progress,
                                          std::string& strError)
{
    TheLog().WriteLine(" === Burn DVD with Nero Burning Engine =====");
    if (!m_api) {
        strError = "NeroAPI is not connected";
        return -1;
    }
    const _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    // From here every return closes the device, either directly on a folder error or in EndBurn.
    if (!m_api->OpenDevice(strDevice)) {
        strError = "Error while open device";
        return -1;
    }
    CNeroFileContainer container;
    container.SetVolumeName(options.optUDFData.szVolumeLabel);
    if (!NeroEngine_CheckDVDFolder(container, strFolder, strError)) {
        m_api->CloseDevice();
        return -1;
    }
    NeroEngine_AddPhotoMusicFiles(container, project);
    NeroEngine_AddExtraFiles(container, project);
    int nSpeed = kNoDiscSpeed;
    // Speed falls back to kNoDiscSpeed when the disc information cannot be read.
    if (NeroDiscInfo disc; m_api->GetCDInfo(disc))
        nSpeed =
            NeroWriteSpeed(disc.nMediaType, options.optRecorderData.nSpeed, m_api->GetAvailableSpeeds(disc.nMediaType));
    const int nResult =
        m_api->Burn(container, kMediaMask, kOptions,
                    options.optRecorderData.bEnableBurnProof ? kFlagsBurnProof : kFlags, nSpeed, progress);
    return EndBurn(nResult, strError);
}

int CNeroEngine::EndBurn(int nResult, std::string& strError)
{
    m_api->CloseDevice();
    // The abort flag is cleared after every burn, so the next burn starts unaborted.
    m_bAborted = false;
    if (const std::string strLog = m_api->GetErrorLog(); !strLog.empty())
        TheLog().WriteLine(strLog);
    TheLog().WriteLine(NeroBurnResultText(nResult));
    if (nResult != 0)
        strError = NeroBurnResultText(nResult);
    return nResult;
}
