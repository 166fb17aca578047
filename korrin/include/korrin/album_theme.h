// Album themes: the records that describe a theme and its title and credit texts, and what an album's
// theme object keeps of them. Drawing the animations comes with the rendering services.
#pragma once

#include "korrin/win_types.h"

#include <array>
#include <cstdint>
#include <string>

struct ThemeRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ThemeRect&) const = default;
};

// One theme, read from a file of the "theme" folder. "_no_theme" names the entry for no theme.
struct _ALBUM_THEME {
    static constexpr int kMaxPictures = 20;

    std::string strName;
    std::string strPreviewFile;
    std::string strAnimationFile;
    ThemeRect rcAnimation; // theme coordinates (768 x 576)
    ThemeRect rcOutput;
    std::string strTitleEffectFile;
    std::string strCreditEffectFile;
    int32_t nTitleDuration = 0; // seconds
    int32_t nCreditDuration = 0;
    int32_t bTitleDefault = 0; // the title is on by default
    int32_t bCreditDefault = 0;
    std::string strFilter; // "PinP", "grayscale" or empty
    int32_t nPictureCount = 0;
    std::array<ThemeRect, kMaxPictures> rcPictures{};
};

// The settings of a title, album text or credit.
struct _ALBUM_THEME_TEXT {
    static constexpr size_t kMaxText = 10239;
    static constexpr size_t kMaxEffectFile = 259;

    bool operator==(const _ALBUM_THEME_TEXT&) const = default;

    int32_t bEnabled = 0;
    COLORREF clrFont = 0x0099EE;
    COLORREF clrBackground = 0;
    int32_t nFontSize = 48;
    std::string strText;       // empty: the renderer's default text
    std::string strEffectFile; // the movie
    int32_t nDuration = 0;     // seconds
};

// What the model keeps of one title or credit renderer: its settings and whether it shows.
class CFlashEffect {
public:
    void SetTextSetting(_ALBUM_THEME_TEXT* pSetting) { m_pSetting = pSetting; }
    _ALBUM_THEME_TEXT* GetTextSetting() const { return m_pSetting; }
    // Settings are set, enabled, and their movie exists.
    bool IsTitleCreditEnabled() const;
    // The settings' duration when enabled, else 0.
    int GetDuration() const;

private:
    _ALBUM_THEME_TEXT* m_pSetting = nullptr;
};

// An album's theme and its title, album text and credit settings.
class CAlbumEffect {
public:
    // Reads a theme file into `theme`; a missing or malformed file reads as empty. Returns 1.
    static int ParseAlbumTheme(const std::string& strFile, _ALBUM_THEME& theme, const std::string& strProgramFolder);
    // A null theme or one named "_no_theme".
    static bool IsThemeNone(const _ALBUM_THEME* pTheme);

    void SetTheme(_ALBUM_THEME* pTheme) { m_pTheme = pTheme; }
    _ALBUM_THEME* GetTheme() const { return m_pTheme; }
    bool HasTheme() const { return !IsThemeNone(m_pTheme); }
    bool HasAlbumTheme() const { return HasTheme(); }

    // The title settings also write their duration into the theme.
    void SetThemeTitle(_ALBUM_THEME_TEXT* pSetting);
    void SetThemeAlbumText(_ALBUM_THEME_TEXT* pSetting) { m_theme.SetTextSetting(pSetting); }
    void SetThemeCredit(_ALBUM_THEME_TEXT* pSetting);
    void SetTitleDuration(int nSeconds);
    void setCreditDuration(int nSeconds);

    bool HasTitleEffect() const { return m_title.IsTitleCreditEnabled(); }
    bool HasCreditEffect() const { return m_credit.IsTitleCreditEnabled(); }
    int GetTitleDuration() const { return m_title.GetDuration(); }
    int GetCreditDuration() const { return m_credit.GetDuration(); }
    void SetFPS(int nFps) { m_nFps = nFps; }
    int Fps() const { return m_nFps; }

private:
    CFlashEffect m_theme;
    CFlashEffect m_title;
    CFlashEffect m_credit;
    int m_nFps = 25;
    _ALBUM_THEME* m_pTheme = nullptr;
};
