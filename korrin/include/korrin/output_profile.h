// Output profiles: what a video-file or Blu-ray output is encoded with (container, extension, the
// nine parameters), read from one XML file each, gathered in groups (one folder each) that
// "profile_group.xml" lists. A profile's getters read the shared working set that the output page
// edits; Reset copies the profile's own values into it.
#pragma once

#include "korrin/output_profile_params.h"

#include <memory>
#include <string>
#include <vector>

// Turns a text into the user's language; installed by the shell.
using ProfileTranslateProc = std::string (*)(const std::string& strText);

class CAVOutputProfile {
public:
    explicit CAVOutputProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking);
    virtual ~CAVOutputProfile() = default;
    CAVOutputProfile(const CAVOutputProfile&) = delete;
    CAVOutputProfile& operator=(const CAVOutputProfile&) = delete;

    // Fills the own set; the plain profile only clears the page's rows of the working set.
    virtual void Init();
    // The working set takes the profile's own values. Returns 1.
    int Reset();
    int VerifyAdjustData(bool bKeep) { return m_pWorking->VerifyAdjustData(m_own, bKeep); }

    // Texts that reach the encoder's command line. A value the option cannot take (anything but
    // letters, digits, "_", "-" and "." for names, digits with one "." for rates) gives the default of
    // a new parameter set instead.
    std::string Get_strOutputFileExtName() const;
    std::string Get_strOutputFormat() const;
    std::string Get_strVideoCodenc() const;
    std::string Get_strVideoSize() const;
    std::string Get_strVideoBitRate() const;
    std::string Get_strAudioCodenc() const;
    std::string Get_strAudioBitRate() const;
    std::string Get_strAudioSampleRate() const;
    std::string Get_strAudioChannel() const;
    std::string Get_strAudioDisable() const;
    int Get_bIsVideoClip() const { return m_bVideoClip; }
    // Through the translator when one is installed.
    std::string Get_strFormatDescLong() const;
    const std::string& Get_strFormatDescShort() const { return m_strDescShort; }

    // 25 for "Auto" and anything not strictly between 5 and 60.
    double Get_dblVideoFrameRate() const;
    int Get_nVideoFrameRate() const;
    // "%.3lf" of the rate.
    std::string Get_strVideoFrameRate() const;
    // The leading number rounded up to a multiple of 8; 320 without one.
    int Get_nVideoWidth() const;
    // The number after the first "x", at least 64; 240 without one.
    int Get_nVideoHeight() const;
    int Get_nAudioSampleRate() const;
    int Get_nAudioChannel() const;
    bool Get_bAudioDisable() const;

    _OUTPUT_AV_OPTIONS_NEW& Get_oavo() { return *m_pWorking; }
    const _OUTPUT_AV_OPTIONS_NEW& GetOwnOptions() const { return m_own; }

    // Reads a profile file; a missing or malformed file reads as empty. Returns 1.
    int ReadDataFromXMLProfileFile(const std::string& strPath);
    // Writes the identity and the working set's parameters; 1 on success.
    int WriteDataToXMLProfileFile(const std::string& strPath) const;

    static void SetProcProfileTranslateDictionary(ProfileTranslateProc proc);
    static std::string Translate(const std::string& strText);

protected:
    void SetIdentity(std::string strExt, std::string strFormat, std::string strDescLong, std::string strDescShort);
    _OUTPUT_AV_OPTIONS_NEW& OwnOptions() { return m_own; }
    const std::string& WorkingValue(_OUTPUT_AV_OPTIONS_NEW::Item item) const { return (*m_pWorking)[item].strValue; }

private:
    std::string m_strFile;
    std::string m_strExt = "mp4";
    std::string m_strFormat = "mp4";
    std::string m_strDescLong = "iPod MPEG-4 Movie(*.mp4)";
    std::string m_strDescShort = "MPEG-4";
    int32_t m_bVideoClip = 1;
    int32_t m_bVideoVisible = 1;
    int32_t m_bAudioVisible = 1;
    int32_t m_bSysProfile = 1;
    _OUTPUT_AV_OPTIONS_NEW* m_pWorking;
    _OUTPUT_AV_OPTIONS_NEW m_own;
};

class CMpegMovieProfile : public CAVOutputProfile {
public:
    explicit CMpegMovieProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking);
    void Init() override;
};

class CIPodMovieProfile : public CAVOutputProfile {
public:
    explicit CIPodMovieProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking);
    void Init() override;
};

// The built-in Blu-ray profile; its working set is the library's own.
class CAVOutputProfileBlueRay : public CAVOutputProfile {
public:
    CAVOutputProfileBlueRay();
    void Init() override;
};

class CAVOutputProfileGroup {
public:
    explicit CAVOutputProfileGroup(_OUTPUT_AV_OPTIONS_NEW* pWorking) : m_pWorking(pWorking) {}
    virtual ~CAVOutputProfileGroup() = default;

    // Loads every "*.xml" of the folder as a profile. Returns 1.
    int LoadAVOutputProfileGroup(const std::string& strFolder);
    void AddProfile(std::unique_ptr<CAVOutputProfile> pProfile) { m_profiles.push_back(std::move(pProfile)); }
    int Get_nProfileCount() const { return static_cast<int>(m_profiles.size()); }
    // The first profile for an index out of range; null for an empty group.
    CAVOutputProfile* Get_pProfileArray(int nIndex) const;
    // The first profile becomes active when none is.
    CAVOutputProfile* Get_pActiveAVOutputProfile();
    // Only a profile of this group.
    void Set_pActiveAVOutputProfile(CAVOutputProfile* pProfile);
    int Get_nActiveAVOutputProfileIndex() const;
    std::string Get_strGroupDesc() const { return CAVOutputProfile::Translate(m_strDesc); }
    void Set_strGroupDesc(const std::string& strDesc) { m_strDesc = strDesc; }
    const std::string& Get_strGroupFolderName() const { return m_strFolderName; }
    void Set_strGroupFolderName(const std::string& strName) { m_strFolderName = strName; }
    const std::string& Get_strGroupFolder() const { return m_strFolder; }
    int Get_nID() const { return m_nID; }
    void Set_nID(int nID) { m_nID = nID; }

protected:
    _OUTPUT_AV_OPTIONS_NEW* m_pWorking;

private:
    int m_nID = -1;
    std::string m_strFolder;
    std::string m_strFolderName;
    std::string m_strDesc;
    std::vector<std::unique_ptr<CAVOutputProfile>> m_profiles;
    CAVOutputProfile* m_pActive = nullptr;
};

class CMpegMovieProfileGroup : public CAVOutputProfileGroup {
public:
    explicit CMpegMovieProfileGroup(_OUTPUT_AV_OPTIONS_NEW* pWorking);
};

class CIPodMovieProfileGroup : public CAVOutputProfileGroup {
public:
    explicit CIPodMovieProfileGroup(_OUTPUT_AV_OPTIONS_NEW* pWorking);
};

class CAVOutputProfileManager {
public:
    CAVOutputProfileManager() = default;
    virtual ~CAVOutputProfileManager() = default;
    CAVOutputProfileManager(const CAVOutputProfileManager&) = delete;
    CAVOutputProfileManager& operator=(const CAVOutputProfileManager&) = delete;

    void SetProfileFolder(const std::string& strName) { m_strProfileFolder = strName; }
    // Loads the groups that the group list names (the built-in MPEG group alone when
    // `bBuiltInMpeg`); without any, the built-in iPod group. Folder and file default to
    // "<program>/<profile folder>/avoutput/" and "profile_group.xml". Returns 1.
    int InitProfileManager(bool bBuiltInMpeg, const std::string& strFolder = {}, const std::string& strFile = {});
    int Get_nProfileGroupCount() const { return static_cast<int>(m_groups.size()); }
    CAVOutputProfileGroup* Get_pProfileGroupArray(int nIndex) const;
    CAVOutputProfileGroup* Get_pActiveProfileGroup();
    void Set_pActiveProfileGroup(CAVOutputProfileGroup* pGroup);
    int Get_nActiveProfileGroupIndex() const;
    CAVOutputProfile* Get_pActiveAVOutputProfile();
    // The folder video files go to: the current project's temporary base folder until one is set.
    const std::string& Get_strOutputPath();
    void Set_strOutputPath(const std::string& strFolder);
    _OUTPUT_AV_OPTIONS_NEW& GetWorkingOptions() { return m_working; }

private:
    _OUTPUT_AV_OPTIONS_NEW m_working;
    std::vector<std::unique_ptr<CAVOutputProfileGroup>> m_groups;
    CAVOutputProfileGroup* m_pActive = nullptr;
    std::string m_strOutputPath;
    std::string m_strProfileFolder = "profile_en";
};

// The one manager of the process.
CAVOutputProfileManager& GetAVOutputProfileManager();
