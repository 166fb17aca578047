// Profile groups (one folder of profile files each) and the manager that lists them.
#include "korrin/output_profile.h"

#include "core/files.h"
#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"
#include "xml_ids.h"

#include <algorithm>
#include <filesystem>

namespace {

// An index outside the list, negatives included, gives the first item: three items and index 5
// give item 0. An empty list gives nullptr.
template <typename T>
T* ItemOrFirst(const std::vector<std::unique_ptr<T>>& items, int nIndex)
{
    if (items.empty())
        return nullptr;
    return (nIndex >= 0 && nIndex < static_cast<int>(items.size()) ? items[static_cast<size_t>(nIndex)] : items.front())
        .get();
}

// Returns -1 for nullptr or for a pointer the list does not own.
template <typename T>
int IndexOf(const std::vector<std::unique_ptr<T>>& items, const T* p)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == p)
            return static_cast<int>(i);
    return -1;
}

// An empty folder becomes "/".
std::string WithSlash(std::string strFolder)
{
    if (strFolder.empty() || strFolder.back() != '/')
        strFolder += '/';
    return strFolder;
}

} // namespace

int CAVOutputProfileGroup::LoadAVOutputProfileGroup(const std::string& strFolder)
{
    m_strFolder = strFolder;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Errors go to error, so a folder that cannot be listed yields no files. Only the exact
    // lower-case ".xml" extension counts.
    for (const auto& entry : std::filesystem::directory_iterator(strFolder, error))
        if (entry.path().extension() == ".xml" && entry.is_regular_file(error))
            files.push_back(entry.path());
    // The order the file system gives differs between machines; a sorted list keeps it stable.
    std::sort(files.begin(), files.end());
    // Each profile shares the group's working set, and files that fail to read are dropped.
    // Profiles are appended to any already loaded rather than replacing them.
    for (const std::filesystem::path& file : files) {
        auto pProfile = std::make_unique<CAVOutputProfile>(m_pWorking);
        if (pProfile->ReadDataFromXMLProfileFile(file.string()))
            m_profiles.push_back(std::move(pProfile));
    }
    return 1;
}

CAVOutputProfile* CAVOutputProfileGroup::Get_pProfileArray(int nIndex) const
{
    return ItemOrFirst(m_profiles, nIndex);
}

// Picks the first profile on first use and stays nullptr while the group is empty.
CAVOutputProfile* CAVOutputProfileGroup::Get_pActiveAVOutputProfile()
{
    if (!m_pActive)
        m_pActive = Get_pProfileArray(0);
    return m_pActive;
}

// A profile the group does not own leaves the active one unchanged.
void CAVOutputProfileGroup::Set_pActiveAVOutputProfile(CAVOutputProfile* pProfile)
{
    if (IndexOf(m_profiles, pProfile) >= 0)
        m_pActive = pProfile;
}

int CAVOutputProfileGroup::Get_nActiveAVOutputProfileIndex() const
{
    return m_pActive ? IndexOf(m_profiles, m_pActive) : -1;
}

// A group of one built-in MPEG profile, with id 0 and folder name "MPEG".
CMpegMovieProfileGroup::CMpegMovieProfileGroup(_OUTPUT_AV_OPTIONS_NEW* pWorking) : CAVOutputProfileGroup(pWorking)
{
    Set_nID(0);
    Set_strGroupDesc("MPEG Movie");
    Set_strGroupFolderName("MPEG");
    AddProfile(std::make_unique<CMpegMovieProfile>(m_pWorking));
}

// The group used when no folder group loads; it sets no folder name.
CIPodMovieProfileGroup::CIPodMovieProfileGroup(_OUTPUT_AV_OPTIONS_NEW* pWorking) : CAVOutputProfileGroup(pWorking)
{
    Set_nID(0);
    Set_strGroupDesc("Apple iPod Video");
    AddProfile(std::make_unique<CIPodMovieProfile>(m_pWorking));
}

int CAVOutputProfileManager::InitProfileManager(bool bBuiltInMpeg, const std::string& strFolder,
                                                const std::string& strFile)
{
    // Starts empty on each call; the built-in flag gives only the MPEG group and reads no files.
    m_groups.clear();
    m_pActive = nullptr;
    if (bBuiltInMpeg) {
        m_groups.push_back(std::make_unique<CMpegMovieProfileGroup>(&m_working));
        m_pActive = m_groups.front().get();
        return 1;
    }
    // Without a folder, the base is the avoutput folder under the profile folder in
    // GetExeFilePath(); in either case it ends in '/'.
    const std::string strBase =
        WithSlash(strFolder.empty() ? (GetExeFilePath() / m_strProfileFolder / "avoutput").string() : strFolder);
    CXMLParse reader;
    reader.InitXMLParse(strBase + (strFile.empty() ? "profile_group.xml" : strFile));
    int nCount = 0;
    reader.GetElementAttribute("//av_output_profile_group", "count", nCount);
    // An id without its group element names no folder: the avoutput folder itself is never a group.
    for (const int i : ReadIds(reader, "//av_output_profile_group/group", nullptr)) {
        // count caps the ids read: the loop stops at the first id that is not below it.
        if (i >= nCount)
            break;
        const std::string strGroup = "//av_output_profile_group/group[@id=\"" + std::to_string(i) + "\"]";
        std::string strFolderName;
        if (reader.GetElementAttribute(strGroup, "folder", strFolderName) != 0)
            continue;
        const std::string strGroupFolder = strBase + strFolderName;
        // A listed folder that does not exist is skipped.
        if (!GetFileStatus(strGroupFolder))
            continue;
        auto pGroup = std::make_unique<CAVOutputProfileGroup>(&m_working);
        std::string strDesc;
        reader.GetElementAttribute(strGroup, "desc", strDesc);
        pGroup->Set_strGroupDesc(strDesc);
        pGroup->Set_strGroupFolderName(strFolderName);
        pGroup->LoadAVOutputProfileGroup(strGroupFolder);
        pGroup->Set_nID(i);
        // A group whose folder gave no profiles is dropped, so its id is absent from m_groups.
        if (pGroup->Get_nProfileCount() > 0)
            m_groups.push_back(std::move(pGroup));
    }
    // With no loaded group, the built-in iPod group keeps the list non-empty; the first group
    // becomes active.
    if (m_groups.empty())
        m_groups.push_back(std::make_unique<CIPodMovieProfileGroup>(&m_working));
    m_pActive = m_groups.front().get();
    return 1;
}

CAVOutputProfileGroup* CAVOutputProfileManager::Get_pProfileGroupArray(int nIndex) const
{
    return ItemOrFirst(m_groups, nIndex);
}

CAVOutputProfileGroup* CAVOutputProfileManager::Get_pActiveProfileGroup()
{
    if (!m_pActive)
        m_pActive = Get_pProfileGroupArray(0);
    return m_pActive;
}

void CAVOutputProfileManager::Set_pActiveProfileGroup(CAVOutputProfileGroup* pGroup)
{
    if (IndexOf(m_groups, pGroup) >= 0)
        m_pActive = pGroup;
}

int CAVOutputProfileManager::Get_nActiveProfileGroupIndex() const
{
    return m_pActive ? IndexOf(m_groups, m_pActive) : -1;
}

CAVOutputProfile* CAVOutputProfileManager::Get_pActiveAVOutputProfile()
{
    CAVOutputProfileGroup* pGroup = Get_pActiveProfileGroup();
    return pGroup ? pGroup->Get_pActiveAVOutputProfile() : nullptr;
}

const std::string& CAVOutputProfileManager::Get_strOutputPath()
{
    // Chosen once and then cached: the project's temp base when there is one, else the temp base
    // folder. Later changes to the project are not picked up.
    if (m_strOutputPath.empty()) {
        const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
        m_strOutputPath = pProject && !pProject->Get_strTempFilePathBase().empty() ? pProject->Get_strTempFilePathBase()
                                                                                   : GetTempBaseFolder().string();
    }
    return m_strOutputPath;
}

// An empty folder is ignored, and the current path is kept.
void CAVOutputProfileManager::Set_strOutputPath(const std::string& strFolder)
{
    if (!strFolder.empty())
        m_strOutputPath = strFolder;
}

// One manager for the whole program, built on the first call.
CAVOutputProfileManager& GetAVOutputProfileManager()
{
    static CAVOutputProfileManager manager;
    return manager;
}
