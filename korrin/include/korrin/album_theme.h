// Album themes: the records that describe a theme and its title and credit texts, and an album's theme
// object, which plays them around and between the slides.
#pragma once

#include "korrin/flash_effect.h"
#include "korrin/win_types.h"

#include "cximage/dib.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

class CxImage;

struct ThemeRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ThemeRect&) const = default;
};

// One theme, read from a file of the "theme" folder. "_no_theme" names the entry for no theme.
struct _ALBUM_THEME {
    static constexpr int kMaxPictures = 20;
    static constexpr int kPreviewWidth = 160;
    static constexpr int kPreviewHeight = 120;

    std::string strName;
    std::string strPreviewFile;
    std::string strAnimationFile;
    ThemeRect rcAnimation; // theme coordinates (768 x 576)
    ThemeRect rcOutput;
    // The preview file at kPreviewWidth x kPreviewHeight, as the theme list shows it; null when the file
    // cannot be read. Never changed once read, so copies of the record share it.
    std::shared_ptr<const CxImage> pPreviewImage;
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

// An album's theme and its title, album text and credit settings, and the three movies that draw
// them: the theme's animation around every slide, the title before the slides, the credit after them.
class CAlbumEffect {
public:
    CAlbumEffect();
    virtual ~CAlbumEffect();
    CAlbumEffect(const CAlbumEffect&) = delete;
    CAlbumEffect& operator=(const CAlbumEffect&) = delete;

    // Reads a theme file into `theme`, its preview picture loaded; a missing or malformed file reads as
    // empty. Returns 1.
    static int ParseAlbumTheme(const std::string& strFile, _ALBUM_THEME& theme, const std::string& strProgramFolder);
    // A null theme or one named "_no_theme".
    static bool IsThemeNone(const _ALBUM_THEME* pTheme);

    int SetTheme(_ALBUM_THEME* pTheme)
    {
        m_pTheme = pTheme;
        return 1;
    }
    _ALBUM_THEME* GetTheme() const { return m_pTheme; }
    bool HasTheme() const { return !IsThemeNone(m_pTheme); }
    bool HasAlbumTheme() const { return HasTheme(); }

    // The title settings also write their duration into the theme.
    void SetThemeTitle(_ALBUM_THEME_TEXT* pSetting);
    void SetThemeAlbumText(_ALBUM_THEME_TEXT* pSetting) { m_theme.SetTextSetting(pSetting); }
    void SetThemeCredit(_ALBUM_THEME_TEXT* pSetting);
    void SetTitleDuration(int nSeconds);
    void setCreditDuration(int nSeconds);
    // The album name, the program's name and its web address: the theme's and the title's default text,
    // and the credit's "%s\nProduced by %s\n%s" of the three.
    void SetDefaultText(const std::string& strFirst, const std::string& strSecond, const std::string& strThird);

    bool HasTitleEffect() const { return m_title.IsTitleCreditEnabled(); }
    bool HasCreditEffect() const { return m_credit.IsTitleCreditEnabled(); }
    // When the title or credit is asked for but no movie that plays is found: the movie it names, empty
    // when it names none; nothing else.
    std::optional<std::string> GetMissingTitleMovie() const { return MissingMovie(m_title); }
    std::optional<std::string> GetMissingCreditMovie() const { return MissingMovie(m_credit); }
    int GetTitleDuration() const { return m_title.GetDuration(); }
    int GetCreditDuration() const { return m_credit.GetDuration(); }
    int GetTitleFrameCount() const { return m_nFps * GetTitleDuration(); }
    int GetCreditFrameCount() const { return m_nFps * GetCreditDuration(); }
    void SetFPS(int nFps) { m_nFps = nFps; }
    int Fps() const { return m_nFps; }

    // How much wider than tall a pixel of the output shows (see CFlashEffect::SetPixelAspect): the
    // movies' texts, shapes and pictures keep their shape there, and so do the slide's rectangles with
    // the holes they show through (MovieShapeScaleX). For the runs started from now on.
    void SetPixelAspect(double dAspect)
    {
        m_dPixelAspect = dAspect;
        for (CFlashEffect* pMovie : {&m_theme, &m_title, &m_credit})
            pMovie->SetPixelAspect(dAspect);
    }
    // Readies the album for output at this size and rate: 1, or 0 when the theme's animation is missing
    // or the background frame cannot be had (slides then stay as they are).
    int Init(int nWidth, int nHeight, int nFps);
    // Whether a slide of another size than the output came since Init: the size message is due, once.
    bool IsSizeWarned() const { return m_bSizeWarned; }
    // The theme's animation; starting does nothing without a theme or while it runs.
    int StartEffect();
    void StopEffect() { m_theme.StopEffect(); }
    int StartTitleEffect();
    void StopTitleEffect() { m_title.StopEffect(); }
    int StartCreditEffect();
    void StopCreditEffect() { m_credit.StopEffect(); }
    // The next title or credit frame: width x height x 3 bytes, bottom-up, blue-green-red.
    const uint8_t* GetOneTitleFrame() { return m_title.GetOneFrameBuffer(); }
    const uint8_t* GetOneCreditFrame() { return m_credit.GetOneFrameBuffer(); }

    // Dresses the slide (24 bits, the output size) in the theme in place. Without a theme the slide stays
    // as it is; so it does, logged, when no background frame or no rendered frame can be had. Returns 1.
    int AddEffect(CxImage& slide, int nUnused);
    // The background frame from the slide: fitted into the animation's rectangle, in grey, or into each
    // picture-in-picture rectangle. Return 1, or 0 without a background frame.
    int AddNoFilter(CxImage& slide);
    int AddGrayScaleFilter(CxImage& slide);
    int AddPinPFilter(CxImage& slide);
    // Smooths a 24-bit picture (rows of width x 3 bytes) with the box filter chosen by Init; 0 without a
    // picture or smoothing buffer.
    int ApplyAntiFlicker(uint8_t* pPixels, int nWidth, int nHeight);
    int GetAntiFlickerKernel() const { return m_nKernel; }

    // A theme rectangle scaled from the 768 x 576 theme frame to the output size, its width then
    // narrowed (or widened) about its centre by dShapeScaleX.
    static CxRect ScaleThemeRect(const ThemeRect& rect, int nWidth, int nHeight, double dShapeScaleX = 1);

private:
    static std::optional<std::string> MissingMovie(const CFlashEffect& movie)
    {
        return movie.IsMovieMissing() ? std::optional(movie.GetMovieFile()) : std::nullopt;
    }
    // How much narrower than the theme frame's fitting the theme is drawn at the output size.
    double ShapeScaleX() const;
    int FitIntoBackground(CxImage& slide, const ThemeRect& rect, bool bGray);
    CxImage& Fitted();

    CFlashEffect m_theme;
    CFlashEffect m_title;
    CFlashEffect m_credit;
    std::string m_strAnimationFile;
    int m_nWidth = 0, m_nHeight = 0;
    std::vector<uint8_t> m_background;  // width x height x 4, bottom-up
    std::unique_ptr<CxImage> m_pFitted; // the slide as a filter fits it, kept from frame to frame
    // The pieces of an album dress their frames on threads of their own with this one theme.
    std::unique_ptr<std::mutex> m_pDressLock = std::make_unique<std::mutex>();
    int m_nFps = 25;
    double m_dPixelAspect = 0;
    _ALBUM_THEME* m_pTheme = nullptr;
    std::string m_strDefaultText;
    std::vector<uint8_t> m_smoothing;
    int m_nSmoothWidth = 0, m_nSmoothHeight = 0;
    int m_nKernel = 3;
    bool m_bSizeWarned = false;
};
