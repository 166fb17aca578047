/*
 * Loads, checks and saves the General section: the temporary folder, the playback and TV options,
 * and the menu background music. Load starts from a default-built object and lays the stored
 * values over it. When no music list is stored, it writes the section back. It then drops music
 * files that are missing or too small. When the stored temporary folder is unusable, it swaps in
 * the default one. IsUsableTempFolder judges a folder that may not exist yet by the nearest
 * existing part of its path.
 */
#include "shellcore/app_settings.h"

#include "settings_section.h"

#include "core/files.h"
#include "core/log.h"

#include <array>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "General";

// The nearest part of the path that exists: where a folder still to be made would live.
fs::path NearestExisting(fs::path path)
{
    std::error_code error;
    // Walks up one parent at a time; a root is its own parent, which ends the loop. Example: for
    // /tmp/a/b with only /tmp present, the result is /tmp.
    while (!path.empty() && !fs::exists(path, error)) {
        if (path == path.parent_path())
            break;
        path = path.parent_path();
    }
    return path;
}

// Whether the block device holding the path says it is removable (a USB stick, a card, a CD). The
// flag lies beside the device in sysfs, or beside the disk for a partition.
bool IsOnRemovableDevice(const fs::path& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    // The device number names its sysfs entry, such as /sys/dev/block/8:1 for major 8, minor 1.
    const fs::path device =
        "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    // The first flag file that yields an integer decides. A partition has no flag of its own, so
    // its parent disk's flag is read next.
    for (const fs::path& flag : {device / "removable", device / ".." / "removable"}) {
        std::ifstream in(flag);
        int nRemovable = 0;
        if (in >> nRemovable)
            return nRemovable == 1;
    }
    return false;
}

// The section's integers in their stored order, with the defaults to read them with.
std::array<SettingsInt, 10> IntValues(CGeneralSettings& s, const CGeneralSettings& d)
{
    return {{
        {"PlaybackMode", &s.m_nPlaybackMode, d.m_nPlaybackMode},
        {"UseDVDMenu", &s.m_bUseDVDMenu, d.m_bUseDVDMenu},
        {"PlaySlideshowAfterPlayingMenu", &s.m_bPlaySlideshowAfterPlayingMenu, d.m_bPlaySlideshowAfterPlayingMenu},
        {"TVSafeAreaRatio", &s.m_nTVSafeAreaRatio, d.m_nTVSafeAreaRatio},
        {"PAL", &s.m_tvOptions.bPAL, d.m_tvOptions.bPAL},
        {"CropEnable", &s.m_tvOptions.bCropEnable, d.m_tvOptions.bCropEnable},
        {"CropRatio", &s.m_tvOptions.nCropPercent, d.m_tvOptions.nCropPercent},
        {"Correction", &s.m_tvOptions.nCorrection, d.m_tvOptions.nCorrection},
        {"AntiFlick", &s.m_tvOptions.bAntiFlicker, d.m_tvOptions.bAntiFlicker},
        {"PhotoScaleMode", &s.m_tvOptions.nPhotoScaleMode, d.m_tvOptions.nPhotoScaleMode},
    }};
}

} // namespace

CGeneralSettings::CGeneralSettings() : m_strTempFolder(GetDefaultTempFolder()) {}

std::string CGeneralSettings::GetDefaultTempFolder()
{
    return GetTempBaseFolder().string();
}

bool CGeneralSettings::IsUsableTempFolder(const std::string& strFolder)
{
    if (strFolder.empty())
        return false;
    const fs::path existing = NearestExisting(strFolder);
    struct statvfs fsInfo {};
    if (existing.empty() || statvfs(existing.c_str(), &fsInfo) != 0)
        return false;
    // A folder is refused when it sits on a read-only file system or on a removable device.
    return (fsInfo.f_flag & ST_RDONLY) == 0 && !IsOnRemovableDevice(existing);
}

int CGeneralSettings::Load()
{
    *this = CGeneralSettings();
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kSection);
    std::vector<std::string> music;
    bool bMusicRead = false;
    if (pRegistry) {
        // A freshly built default object supplies the fallback for each value the section lacks.
        const CGeneralSettings defaults;
        pRegistry->Read("TempFolder", m_strTempFolder, defaults.m_strTempFolder);
        ReadInts(*pRegistry, IntValues(*this, defaults));
        bMusicRead = pRegistry->Read("MenuBkMusic", music);
    }
    // With no stored list, the default music is written out through Save so that the section holds
    // a list next time.
    if (!bMusicRead) {
        music = {GetDefaultMusicPath()};
        m_listMenuBkMusic = music;
        Save();
    }
    // The filter applies to a stored list and to the default list alike. Paths it rejects stay in
    // the registry.
    m_listMenuBkMusic = KeepUsableMusicFiles(music);
    // A folder that cannot hold the files is replaced in memory only; the stored one stays.
    if (!IsUsableTempFolder(m_strTempFolder) || CreateAllDirectories(m_strTempFolder)) {
        TheLog().WriteError("The temporary folder %s cannot be used; %s is used instead.", m_strTempFolder.c_str(),
                            GetDefaultTempFolder().c_str());
        m_strTempFolder = GetDefaultTempFolder();
        if (const std::error_code error = CreateAllDirectories(m_strTempFolder))
            TheLog().WriteError("The temporary folder %s cannot be made: %s", m_strTempFolder.c_str(),
                                error.message().c_str());
    }
    return 1;
}

int CGeneralSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kSection);
    if (!pRegistry)
        return SectionSaved(kSection, false);
    // Every value is written even after one fails; the result reports whether all of them
    // succeeded.
    bool bWritten = pRegistry->Write("TempFolder", m_strTempFolder);
    bWritten = WriteInts(*pRegistry, IntValues(*this, *this)) && bWritten;
    bWritten = pRegistry->Write("MenuBkMusic", m_listMenuBkMusic) && bWritten;
    return SectionSaved(kSection, bWritten);
}

int CGeneralSettings::SaveMenuBkMusic()
{
    // Writes only this one value and leaves the rest of the section as stored.
    return SaveSectionValue(kSection, "MenuBkMusic", m_listMenuBkMusic);
}

int CGeneralSettings::SavePhotoScaleMode()
{
    return SaveSectionValue(kSection, "PhotoScaleMode", m_tvOptions.nPhotoScaleMode);
}

int CGeneralSettings::SaveCorrection()
{
    return SaveSectionValue(kSection, "Correction", m_tvOptions.nCorrection);
}
