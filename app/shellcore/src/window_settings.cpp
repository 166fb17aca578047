/*
 * Persists CWindowSettings in the Settings section. Load starts from the constructor's defaults
 * and clamps small sizes. It then throws the whole placement away unless the window was saved
 * maximized and on screen, keeping only the last folder. The sort type is read after that reset,
 * so it always survives. Save writes every value back.
 */
#include "shellcore/app_settings.h"

#include "settings_section.h"

#include <array>

namespace {

constexpr const char* kSection = "Settings";
constexpr int32_t kMinExploreBarHeight = 100;
constexpr int32_t kFarOffScreen = -10;

std::array<SettingsInt, 7> PlacementValues(CWindowSettings& s, const CWindowSettings& d)
{
    return {{
        {"HideFullScreenPreviewMessage", &s.m_bHideFullScreenPreviewMessage, d.m_bHideFullScreenPreviewMessage},
        {"Maximized", &s.m_bMaximized, d.m_bMaximized},
        {"X", &s.m_nX, d.m_nX},
        {"Y", &s.m_nY, d.m_nY},
        {"Width", &s.m_nWidth, d.m_nWidth},
        {"Height", &s.m_nHeight, d.m_nHeight},
        {"ExploreBarHeight", &s.m_nExploreBarHeight, d.m_nExploreBarHeight},
    }};
}

} // namespace

CWindowSettings::CWindowSettings()
{
    std::error_code error;
    // The last folder defaults to $HOME only when that names an existing directory; otherwise it
    // stays empty.
    const char* pszHome = getenv("HOME");
    if (pszHome && std::filesystem::is_directory(pszHome, error))
        m_strLastFolder = pszHome;
}

int CWindowSettings::Load()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kSection);
    // Without a section, the constructor's values stand and nothing is written.
    if (!pRegistry)
        return 1;
    const CWindowSettings defaults;
    *this = defaults;
    ReadInts(*pRegistry, PlacementValues(*this, defaults));
    pRegistry->Read("ShellTreeWidth", m_nShellTreeWidth, defaults.m_nShellTreeWidth);
    pRegistry->Read("LastFolder", m_strLastFolder, defaults.m_strLastFolder);
    // A bar height below 100 returns to the default, and a narrower shell tree is raised to the
    // default width.
    if (m_nExploreBarHeight < kMinExploreBarHeight)
        m_nExploreBarHeight = defaults.m_nExploreBarHeight;
    m_nShellTreeWidth = std::max(m_nShellTreeWidth, defaults.m_nShellTreeWidth);
    // For example, X = -10 or Maximized = 0 restores all defaults, so a width of 640 saved with
    // Maximized = 0 is lost. An empty last folder falls back to the default one.
    if (m_nX <= kFarOffScreen || m_nY <= kFarOffScreen || m_bMaximized == 0) {
        const std::string strLastFolder = m_strLastFolder.empty() ? defaults.m_strLastFolder : m_strLastFolder;
        *this = defaults;
        m_strLastFolder = strLastFolder;
    }
    pRegistry->Read("FileListSortType", m_nFileListSortType, defaults.m_nFileListSortType);
    return 1;
}

int CWindowSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kSection);
    if (!pRegistry)
        return SectionSaved(kSection, false);
    bool bWritten = WriteInts(*pRegistry, PlacementValues(*this, *this));
    bWritten = pRegistry->Write("ShellTreeWidth", m_nShellTreeWidth) && bWritten;
    bWritten = pRegistry->Write("LastFolder", m_strLastFolder) && bWritten;
    bWritten = pRegistry->Write("FileListSortType", m_nFileListSortType) && bWritten;
    return SectionSaved(kSection, bWritten);
}

int CWindowSettings::SaveHideFullScreenPreviewMessage()
{
    return SaveSectionValue(kSection, "HideFullScreenPreviewMessage", m_bHideFullScreenPreviewMessage);
}
