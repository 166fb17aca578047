/*
 * Ties the settings sections together: LoadAll reads each section from the registry,
 * ApplyToProject copies the loaded values into a project's options, and ResetToDefaults removes
 * the stored sections so that later loads fall back to defaults. ApplyToProject reads the loaded
 * members, so LoadAll comes first.
 */
#include "shellcore/app_settings.h"

#include "shellcore/photo_cache.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"

#include "core/log.h"
#include "fadrix/zoompan.h"

int CAppSettings::LoadAll()
{
    // The && chain runs left to right and stops at the first Load that returns 0, so sections
    // after it keep the values they already held.
    const bool bAll = m_transition.Load() && m_general.Load() && m_window.Load() && m_textFont.Load() &&
                      m_subtitleFont.Load() && m_recorder.Load() && m_avOutputProfile.Load();
    CZoomPan::EnableBounce(m_transition.m_bContinueAfterPanZoom);
    return bAll ? 1 : 0;
}

int CAppSettings::ApplyToProject(CDVDProject& project)
{
    project.Put_strTempFilePathBase(m_general.m_strTempFolder);
    CDVDProject::g_m_strAppTempPathBase = m_general.m_strTempFolder;
    GetPhotoCache().SetFolderBase(CDVDProject::GetQJCacheFolderBase());
    // The options are copied, edited and stored back whole through SetProjectOptionsData, so
    // fields not set here keep the project's own values.
    _PROJECT_OPTIONS_DATA options = *project.GetOptionsData();
    options.optTVData = m_general.m_tvOptions;
    options.optDiskMenuData.bUseDVDMenu = m_general.m_bUseDVDMenu;
    options.optDiskMenuData.nPlayMode = m_general.m_nPlaybackMode;
    options.optDiskMenuData.bPlaySlideshowAfterPlayingMenu = m_general.m_bPlaySlideshowAfterPlayingMenu;
    options.optRecorderData.nDriverMode = m_recorder.m_nDriverMode;
    options.optRecorderData.nCDWritingMode = m_recorder.m_nCDWritingMode;
    project.SetProjectOptionsData(options);
    project.GetOrbelleBackgroundMusic() = m_general.m_listMenuBkMusic;
    // The project is marked clean, yet its menu is marked as needing a new encode.
    project.Put_bDirty(0);
    project.Put_bMenuEncodeDirty(1);
    project.SetOutputDiscFormat(0);
    return 1;
}

void CAppSettings::ResetToDefaults()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 0);
    for (const char* pszSection : {"General", "AVOutputProfile", "Settings", "Recent File List", "Recorder",
                                   "SubtitleFont", "TextFont", "Transition"}) {
        // A section that was never written is not there to delete.
        if (pRegistry->VerifyKey(pszSection) && !pRegistry->DeleteKey(pszSection, 0))
            TheLog().WriteError("The settings section %s could not be deleted: %s", pszSection,
                                pRegistry->GetLastError().message().c_str());
    }
}
