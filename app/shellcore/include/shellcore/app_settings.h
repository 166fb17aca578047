// The user's lasting choices, one section per key under "Software\Lumivane": album defaults
// ("Transition"), output and disc-menu defaults ("General"), the main window's placement
// ("Settings"), the last caption and subtitle fonts, the burner choices ("Recorder") and the output
// folder of video files ("AVOutputProfile"). Each section starts from its defaults; a missing key or
// value keeps them. Pages that edit a value change the member and save the section or the one value.
#pragma once

#include "shellcore/shell_paths.h"

#include "korrin/dvd_project.h"
#include "korrin/image_text_font.h"
#include "korrin/subtitle_font.h"
#include "korrin/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

class CDVDAlbumImage;

// The stored music paths that are still worth playing, in order: files whose status can be read, of
// at least 307200 bytes for ".wav" (any case) and 30720 bytes for anything else.
std::vector<std::string> KeepUsableMusicFiles(const std::vector<std::string>& paths);

class CTransitionSettings {
public:
    CTransitionSettings();
    virtual ~CTransitionSettings() = default;

    // A first start (no key) writes the whole section with the default music.
    int Load();
    int Save();
    int SaveSubset(); // "TransitionName" and "EmptySubsetIsValid"
    int SaveShowTooltips();
    int SaveShowTransSubsetInList();

    // Gives a new photo album the defaults and the music list (shuffled with "MusicRandOrder").
    void ApplyToAlbum(CDVDAlbumImage& album);
    // Drops the subset's names that no loaded transition has; a subset emptied so is no longer a
    // valid empty choice.
    void FilterTransitionSubset();

    int32_t m_nDurationOne;
    int32_t m_nDurationTwo;
    uint32_t m_clrBackground;
    uint32_t m_dwDurationType;
    int32_t m_bAutoPanZoom;
    int32_t m_bMusicFadeInOut;
    int32_t m_bMusicRandOrder = 1;
    int32_t m_bShowTooltips = 1;
    int32_t m_bEmptySubsetIsValid = 0;
    int32_t m_bShowTransSubsetInList = 0;
    int32_t m_bContinueAfterPanZoom = 1;
    std::vector<std::string> m_listBackgroundMusic;
    std::vector<std::string> m_listTransitionName; // display names "%s[%s]"
};

class CGeneralSettings {
public:
    CGeneralSettings();
    virtual ~CGeneralSettings() = default;
    CGeneralSettings(const CGeneralSettings&) = default;
    CGeneralSettings& operator=(const CGeneralSettings&) = default;

    // The temporary base folder when none is stored or the stored one cannot serve.
    static std::string GetDefaultTempFolder();
    // Whether a folder may hold the temporary files: not on a read-only or removable medium.
    static bool IsUsableTempFolder(const std::string& strFolder);

    // A first start (no key, or no "MenuBkMusic") writes the whole section with the default music.
    // A temporary folder that cannot serve is replaced by the default in memory; the folder is made.
    int Load();
    int Save();
    int SaveMenuBkMusic();
    int SavePhotoScaleMode();
    int SaveCorrection();

    std::string m_strTempFolder;
    int32_t m_nPlaybackMode = 2;
    int32_t m_bUseDVDMenu = 1;
    int32_t m_bPlaySlideshowAfterPlayingMenu = 1;
    int32_t m_nTVSafeAreaRatio = 15;
    _TV_OPTIONS_DATA m_tvOptions;
    std::vector<std::string> m_listMenuBkMusic;
};

class CWindowSettings {
public:
    CWindowSettings();
    virtual ~CWindowSettings() = default;

    // The main window always starts maximized: a stored placement that is not maximized or lies far
    // off the screen goes back to the defaults (the last folder kept).
    int Load();
    int Save();
    int SaveHideFullScreenPreviewMessage();

    int32_t m_bHideFullScreenPreviewMessage = 0;
    int32_t m_bMaximized = 1;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 1024;
    int32_t m_nHeight = 768;
    int32_t m_nExploreBarHeight = 148;
    int32_t m_nShellTreeWidth = 270;
    std::string m_strLastFolder;
    int32_t m_nFileListSortType = 0;
};

class CTextFontSettings {
public:
    CTextFontSettings();
    virtual ~CTextFontSettings() = default;
    int Load();
    int Save();

    _DVDImageTextFont m_font;
};

class CSubtitleFontSettings {
public:
    virtual ~CSubtitleFontSettings() = default;
    // A charset is taken only when known, a font file only when ".ttf", a size only from 16 to 64.
    int Load();
    int Save();

    CDVDSubtitleFont m_font{nullptr};
};

// The burn view's built-in engines, by the stored value of the Recorder setting "nBrevantaBurningEngine".
enum class EBurningEngine : int32_t { Integrated = 0, Brevanta = 1 };

class CRecorderSettings {
public:
    virtual ~CRecorderSettings() = default;
    int Load();
    int Save();
    int SaveVideoEncodingQuality();
    int SavePaddingDVD();
    // Any stored value but the integrated engine's burns with the Brevanta engine.
    EBurningEngine GetBurningEngine() const;
    // VCD and SVCD are written, and audio CDs read, by the Brevanta engine only: true when the stored
    // value had to become its own (the section is then saved, and the burn view is to build that engine).
    bool SwitchToBrevantaEngine();

    int32_t m_nDriverMode = 0;
    int32_t m_nCDWritingMode = 0;
    int32_t m_bInterBurningEngine = 0;
    int32_t m_nCurrentNeroDrive = 0;
    int32_t m_nBrevantaBurningEngine = 0;
    int32_t m_nVideoEncodingQuality = 0;
    int32_t m_bPaddingDVD = 0;
};

class CAVOutputProfileSettings {
public:
    virtual ~CAVOutputProfileSettings() = default;
    int Load();
    int Save();

    std::string m_strOutputFolder;
};

class CAppSettings {
public:
    // Every section in order, stopping at the first that fails; then the pan/zoom bounce follows
    // "ContinueAfterPanZoom". 1 when all loaded.
    int LoadAll();
    // The General values into a project, which is then clean with its menu to be encoded. 1.
    int ApplyToProject(CDVDProject& project);
    // Deletes the stored sections and the recent-file list; what was loaded stays in force.
    void ResetToDefaults();

    CTransitionSettings m_transition;
    CGeneralSettings m_general;
    CWindowSettings m_window;
    CTextFontSettings m_textFont;
    CSubtitleFontSettings m_subtitleFont;
    CRecorderSettings m_recorder;
    CAVOutputProfileSettings m_avOutputProfile;
};
