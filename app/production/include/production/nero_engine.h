// The external burning engine: the burning interface of another vendor's burning software, reached at
// run time through its published glue. This side connects (with the version check), fills the
// file-system container of a DVD folder with the user's original and extra files, and burns it.
//
// No such library exists on this system: ConnectNeroGlue fails at once and the built-in engines serve.
// The interface below is what the engine needs of the library; tests script it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDVDProject;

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
    virtual int Init() = 0;
    virtual void ClearErrors() = 0;
    virtual void Done() = 0;
    virtual bool OpenDevice(const std::string& strDevice) = 0;
    virtual void CloseDevice() = 0;
    // The media type of the disc in the open device; false without disc information.
    virtual bool GetCDInfo(int& nMediaType) = 0;
    virtual std::vector<int> GetAvailableSpeeds(int nMediaType) = 0;
    // The burn's result: 0 success, 1 unknown CD format, 2 invalid drive, 3 burn failed, 4 function not
    // allowed, 5 drive not allowed, 6 user aborted, 7 bad message file.
    virtual int Burn(const CNeroFileContainer& container, uint32_t dwMediaMask, uint32_t dwOptions, uint32_t dwFlags,
                     int nSpeedKBs, const NeroBurnProgress& progress) = 0;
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

private:
    GlueFn m_fnGlue;
    std::unique_ptr<INeroApi> m_api;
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
