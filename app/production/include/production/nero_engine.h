// The external burning engine: the burning interface of another vendor's burning software, reached at
// run time through its published glue. This side connects (with the version check), fills the
// file-system container of a DVD folder with the user's original and extra files, and burns it.
//
// No such library exists on this system: ConnectNeroGlue fails at once and the built-in engines serve.
// The interface below is what the engine needs of the library; tests script it. The disc checks, the
// image burn and the library's callbacks (idle, user dialog) are this side's and work on whatever
// library is connected.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDVDProject;
class IBurnPrompter;

// What a burn puts on the disc: folders and files under their names on the disc, in the order added.
class CNeroFileContainer {
public:
    struct File {
        std::string strOnDisc; // "FOLDER/name"
        std::string strSource;
        int nOrder; // the order number within VIDEO_TS; -1 for the others
    };
    void SetVolumeName(std::string strName) { m_strVolumeName = std::move(strName); }
    const std::string& GetVolumeName() const { return m_strVolumeName; }
    void AddFolder(const std::string& strOnDisc);
    void AddFile(const std::string& strOnDisc, const std::string& strSource, int nOrder);
    const std::vector<std::string>& Folders() const { return m_folders; }
    const std::vector<File>& Files() const { return m_files; }

private:
    std::string m_strVolumeName;
    std::vector<std::string> m_folders;
    std::vector<File> m_files;
};

struct NeroVersion {
    int nMajor = 0, nMinor = 0, nRelease = 0, nBuild = 0;
};

// Media types as the library reports them.
constexpr int kNeroMediaDVDMinusR = 0x0804;
constexpr int kNeroMediaDVDPlusR = 0x2008;
constexpr int kNeroMediaDVDMinusRW = 0x1004;
constexpr int kNeroMediaDVDPlusRW = 0x4008;
constexpr int kNeroMediaCDR = 0x0101;
constexpr int kNeroMediaCDRW = 0x0081;

// A recorder of the library's drive list; its own image recorder writes an image file, not a disc.
struct NeroDeviceRecord {
    std::string strDeviceName;
    std::string strHostAdapter;
    bool IsImageRecorder() const { return strHostAdapter == "Virtual"; }
};

struct NeroDiscInfo {
    int nMediaType = 0;
    bool bWriteable = false; // blank, or appendable
};

// What the library asks of the user while it works (its user-dialog callback), with the request's data.
enum class ENeroDialog {
    DiscNotEmpty = 2,
    Unsupported = 6,
    WriteFailed = 7,
    BurnProofOff = 12,
    TooMuchData = 13, // llBlocksToWrite, llFreeBlocks
    WaitForDisc = 15, // nReason
    ImageFileName = 20,
    EraseDisc = 22,
    AutoLoaderFull = 28,
};
struct NeroDialogRequest {
    ENeroDialog eType{};
    int64_t llBlocksToWrite = 0;
    int64_t llFreeBlocks = 0;
    int nReason = 0;
};
// The library's reasons for waiting for a disc that the engine answers itself.
constexpr int kNeroWaitNoDisc = 9;
constexpr int kNeroWaitNoSpace = 24;
constexpr int kNeroWaitNoSpaceOnMedium = 25;

// The two callbacks the library is given when it starts: idle (non-zero aborts what it is doing) and
// user dialog (its answer; strReply is the text of a request that wants one, the image file's name).
struct NeroInitCallbacks {
    std::function<int()> fnIdle;
    std::function<int(const NeroDialogRequest& request, std::string& strReply)> fnUserDialog;
};

struct NeroBurnProgress {
    std::function<void(int nPercent)> fnPercent;
    std::function<bool()> fnAborted;
    std::function<void(const std::string& strLine)> fnLogLine;
    std::function<void(const std::string& strPhase)> fnPhase;
};

class INeroApi {
public:
    virtual ~INeroApi() = default;
    virtual bool GetAPIVersionEx(NeroVersion& version) = 0;
    // 0 success, 1 invalid arguments, others undetermined.
    virtual int Init(const NeroInitCallbacks& callbacks) = 0;
    virtual void ClearErrors() = 0;
    virtual void Done() = 0;
    virtual bool OpenDevice(const std::string& strDevice) = 0;
    virtual void CloseDevice() = 0;
    // The drive's state: 0 ready; 5 to 7 no disc or the tray open; others busy or failed.
    virtual int IsDeviceReady() = 0;
    // The disc in the open device; false without disc information.
    virtual bool GetCDInfo(NeroDiscInfo& info) = 0;
    virtual bool EjectLoadCD(bool bEject) = 0;
    // Seconds a full erase takes; -1 without a disc, -2 when the recorder cannot erase.
    virtual int GetCDRWErasingTime() = 0;
    virtual bool EraseDisc() = 0;
    // The library's own text for a reason it waits for a disc.
    virtual std::string GetLocalizedWaitCDText(int nReason) = 0;
    virtual std::vector<int> GetAvailableSpeeds(int nMediaType) = 0;
    // The burn's result: 0 success, 1 unknown CD format, 2 invalid drive, 3 burn failed, 4 function not
    // allowed, 5 drive not allowed, 6 user aborted, 7 bad message file.
    virtual int Burn(const CNeroFileContainer& container, uint32_t dwMediaMask, uint32_t dwOptions, uint32_t dwFlags,
                     int nSpeedKBs, const NeroBurnProgress& progress) = 0;
    // Burns the VCD/SVCD image its cue sheet names; the same results.
    virtual int BurnImage(const std::string& strCuePath, uint32_t dwFlags, int nSpeedKBs,
                          const NeroBurnProgress& progress) = 0;
    virtual std::string GetErrorLog() = 0;
};

// The installed library through its glue; null with the reason when there is none (always here).
std::unique_ptr<INeroApi> ConnectNeroGlue(std::string& strError);

class CNeroEngine {
public:
    using GlueFn = std::function<std::unique_ptr<INeroApi>(std::string& strError)>;
    explicit CNeroEngine(GlueFn fnGlue = ConnectNeroGlue) : m_fnGlue(std::move(fnGlue)) {}
    ~CNeroEngine() { NeroEngine_Disconnect(); }
    CNeroEngine(const CNeroEngine&) = delete;
    CNeroEngine& operator=(const CNeroEngine&) = delete;

    // 1 when the library is ready: connected, version 6 or above, initialised.
    int NeroEngine_Connect();
    void NeroEngine_Disconnect();
    bool IsConnected() const { return m_api != nullptr; }

    // Burns one copy of the DVD folder with the project's original and extra files onto the device;
    // the library's result (0 success), or -1 when the device cannot be opened or the folder lacks a file.
    int NeroEngine_BurnDVDFolder(CDVDProject& project, const std::string& strDevice, const std::string& strFolder,
                                 const NeroBurnProgress& progress, std::string& strError);

    // Where the library's questions and texts go while it works: message boxes to the prompter, lines
    // to the running job's dialog (its text line or its bar's text). Set by the burn view for a job.
    void SetUserDialog(IBurnPrompter* pPrompter, std::function<void(const std::string&)> fnJobText);
    // The user's cancel of a burn (the burn view's abort flag): the idle and abort callbacks give it.
    void SetAborted(bool bAborted) { m_bAborted = bAborted; }
    bool IsAborted() const { return m_bAborted; }

    // The checks of the disc in the device before a DVD or a VCD/SVCD write: 1 when the job may go on.
    // For the library's image recorder, fnChooseImageFile asks where the image goes (default name,
    // filter; empty when the user cancels) and the engine keeps the answer for the library.
    // nSimulateWriting is the project's simulate_writing, which a Yes to 129 turns into 1.
    using ChooseImageFileFn =
        std::function<std::string(const std::string& strDefaultName, const std::string& strFilter)>;
    int NeroEngine_CheckDVDDisc(const NeroDeviceRecord& device, int& nSimulateWriting, IBurnPrompter& prompter,
                                const ChooseImageFileFn& fnChooseImageFile);
    int NeroEngine_CheckCDDisc(const NeroDeviceRecord& device, IBurnPrompter& prompter,
                               const ChooseImageFileFn& fnChooseImageFile);
    const std::string& GetImageFilePath() const { return m_strImageFilePath; }

    // Burns the image its cue sheet names onto the device, the bar's percent and text going to the job
    // dialog; 0 when the device cannot be opened or the library cannot take a path that long (strError
    // says which), else 1 with the burn's result in nResult (its text in strError when it failed).
    int NeroEngine_BurnVCDImage(const std::string& strDevice, const std::string& strCuePath,
                                const std::function<void(int)>& fnSetPos,
                                const std::function<void(const std::string&)>& fnSetText, int& nResult,
                                std::string& strError);

    // The library's callbacks. Idle: the abort flag (this system delivers its messages on the GUI
    // thread, so there is nothing to pump here). User dialog: the answer the library expects.
    int NeroEngine_Idle() const { return m_bAborted ? 1 : 0; }
    int NeroEngine_UserDialog(const NeroDialogRequest& request, std::string& strReply);

private:
    enum class EDiscVerdict { Write, Refuse, RefuseEject, AskAgain };
    // The check both kinds of disc share: the image recorder's file, the device's readiness, then the
    // disc judged until the verdict is final; the device is closed at the end.
    int CheckDisc(const NeroDeviceRecord& device, IBurnPrompter& prompter, const ChooseImageFileFn& fnChooseImageFile,
                  const char* pszImageName, const char* pszImageFilter,
                  const std::function<EDiscVerdict(const NeroDiscInfo&)>& fnJudge);
    // Opens the device and waits until it is ready, asking to retry; false (device closed) on Cancel.
    bool OpenReadyDevice(const NeroDeviceRecord& device, IBurnPrompter& prompter);
    void JobText(const std::string& strText) const;
    // After a burn: the device closed, the abort flag cleared, the library's log and the result's text
    // logged (and in strError when it failed); the result.
    int EndBurn(int nResult, std::string& strError);

    GlueFn m_fnGlue;
    std::unique_ptr<INeroApi> m_api;
    IBurnPrompter* m_pPrompter = nullptr;
    std::function<void(const std::string&)> m_fnJobText;
    std::atomic<bool> m_bAborted{false};
    std::string m_strImageFilePath;
};

// The DVD folder's VIDEO_TS and AUDIO_TS into the container; false with the missing file.
bool NeroEngine_CheckDVDFolder(CNeroFileContainer& container, const std::string& strFolder, std::string& strError);
// The project's original files and extra files, when it keeps them.
void NeroEngine_AddPhotoMusicFiles(CNeroFileContainer& container, CDVDProject& project);
void NeroEngine_AddExtraFiles(CNeroFileContainer& container, CDVDProject& project);
// The log text of a burn's result.
const char* NeroBurnResultText(int nResult);
// The write speed for a media type and the project's speed index, held to the drive's highest.
int NeroWriteSpeed(int nMediaType, int nSpeedIndex, const std::vector<int>& driveSpeeds);
