// One web album: a photo album made into a folder of pages in a style. Slides and thumbnails become
// JPEG files, the style's resources are copied, and the style's templates are expanded into index
// pages with the thumbnails in rows and columns and one page per slide; a player style gets one page
// and the slide list ("slides.xml", and "slides.js" for a page opened from disk).
#pragma once

#include "core/messages.h"
#include "korrin/win_types.h"

#include <optional>
#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDImage;
class CEvent;
struct PhotoDecode;

constexpr UINT WM_WEBALBUM_ENDED = 6321;
constexpr UINT WM_WEBALBUM_SUCCEEDED = 6322;
constexpr UINT WM_WEBALBUM_PROGRESS = 6323;

// What the generation tells the user; the program shows message boxes, tests record them.
class IWebAlbumPrompter {
public:
    virtual ~IWebAlbumPrompter() = default;
    virtual void ShowError(const std::string& strText) = 0;
};

// A photo that made it into the album: its files are strTitle + ".jpg" and ".html".
struct WebAlbumPhoto {
    const CDVDImage* pPhoto = nullptr;
    std::string strTitle; // the file title, made distinct within the album
    CSize szSlide;
    CSize szThumbnail;
};

class CWebAlbumGenerator {
public:
    // 0 on success and after an error in the style's templates (GetError tells); 1 after a cancel or
    // an error in the photos or pages; -1 when the slide list cannot be written.
    int GenerateAlbum();
    // What went wrong in the last generation; empty after a success or a cancel.
    const std::string& GetError() const { return m_strError; }
    // The photos the last generation could not read and left out, one sentence each in album order.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }

    CDVDAlbumImage* m_pAlbum = nullptr;
    std::string m_strStyleFolder;
    std::string m_strStyleSheet; // a file of the style's "styles" folder; empty: none
    std::string m_strOutputFolder;
    std::string m_strTitle = "My Web Album";
    int m_bFlash = 0;
    HWND m_hNotifyWnd = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    CSize m_szSlide{640, 480};
    CSize m_szThumbnail{120, 90};
    CEvent* m_pCancelEvent = nullptr;
    IWebAlbumPrompter* m_pPrompter = nullptr;

private:
    friend class CWebAlbumPages;

    void Post(UINT nMessage, WPARAM wParam) const;
    bool IsCancelled() const;
    // Posts the end, tells the user and keeps the text; gives nResult.
    int Fail(int nResult, const std::string& strText);
    // The slides and thumbnails of the photos that load, in album order; a result when the album ends.
    std::optional<int> MakePictures(std::vector<WebAlbumPhoto>& photos);
    // Logs and keeps the warning for a photo that gets no slide.
    void LeaveOut(const std::string& strPhoto, const PhotoDecode& decode);
    std::optional<int> CopyResources();
    int WritePlayerAlbum(const std::vector<WebAlbumPhoto>& photos);

    std::string m_strError;
    std::vector<std::string> m_warnings;
};
