// The slides and thumbnails of a web album, made on every core: each photo is decoded once, reduced,
// for both. Results are taken in album order, so progress and pages keep that order.
#pragma once

#include "cximage/dib.h"
#include "korrin/dvd_image.h"
#include "korrin/win_types.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDVDImage;

struct WebAlbumPicture {
    bool bLoaded = false; // false: the photo cannot be loaded and gets no files
    PhotoDecode decode;   // how its file decoded
    std::string strError; // a file that could not be written
    CSize szSlide;
    CSize szThumbnail;
};

class WebAlbumPictureMaker {
public:
    WebAlbumPictureMaker(std::vector<CDVDImage*> photos, CSize szSlide, CSize szThumbnail, COLORREF clrBack,
                         std::string strSlideFolder, std::string strThumbFolder);
    // Stops and waits for the photos being made.
    ~WebAlbumPictureMaker();
    WebAlbumPictureMaker(const WebAlbumPictureMaker&) = delete;
    WebAlbumPictureMaker& operator=(const WebAlbumPictureMaker&) = delete;

    // Photo nIndex, waiting for it.
    WebAlbumPicture Take(int nIndex);
    // No photo is started any more; what is taken after this may never come.
    void Stop() { m_bStop = true; }
    // The file title of photo nIndex, distinct within the album.
    const std::string& GetTitle(int nIndex) const { return m_titles.at(size_t(nIndex)); }

private:
    void Work();
    WebAlbumPicture Make(size_t nIndex);

    const std::vector<CDVDImage*> m_photos;
    const CSize m_szSlide;
    const CSize m_szThumbnail;
    const COLORREF m_clrBack;
    const std::string m_strSlideFolder;
    const std::string m_strThumbFolder;
    std::vector<std::string> m_titles;
    bool m_bSharedSprites = false;
    std::mutex m_spriteLock; // captions and clip-art of the album are drawn by one photo at a time

    std::mutex m_lock;
    std::condition_variable m_done;
    std::vector<WebAlbumPicture> m_results;
    std::vector<char> m_bReady;
    std::atomic<size_t> m_nNext{0};
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_workers;
};

// The size scaled down to fit the box, keeping its shape; a size within the box stays.
CSize FitInto(CSize size, CSize box);
// Where the photo lies on its picture prepared for the box: fitted and centred, as the project places
// photos, unless the project fills the box.
CxRect PhotoArea(const CDVDImage& photo, CSize box);
// The file starts like a picture the image library reads.
bool IsPictureFile(const std::string& strPath);
