/*
 * Turns an album's photos into slide and thumbnail JPEG files on worker threads. The constructor
 * fixes distinct file titles, then starts the workers; each takes the next index from an atomic
 * counter, makes that photo in Make and stores the result in its slot, and Take blocks until a
 * given slot is ready. Make loads the photo prepared at slide size, crops the background bars that
 * nothing was drawn on, reduces a thumbnail from the slide and writes both files.
 */
#include "web_album_pictures.h"

#include "production/web_album_text.h"

#include "core/atomic_file.h"
#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool IsPictureFile(const std::string& strPath)
{
    unsigned char head[4] = {};
    std::ifstream file(strPath, std::ios::binary);
    // A file shorter than four bytes is no picture.
    if (!file.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    const auto starts = [&head](const char* szMagic, size_t nLength) {
        return std::memcmp(head, szMagic, nLength) == 0;
    };
    // Signatures of JPEG, PNG, BMP and TIFF in both byte orders, then one header tested byte by
    // byte.
    return starts("\xFF\xD8\xFF", 3) || starts("\x89PNG", 4) || starts("BM", 2) || starts("II*\0", 4) ||
           starts("MM\0*", 4) || (head[0] == 0x0A && head[1] <= 5 && head[2] == 1);
}

// A side of zero or less gives the whole box. Shapes are compared by cross-multiplying in 64 bits,
// so large sizes cannot overflow: 4000x2000 into 800x600 gives 2,400,000 > 1,600,000, so the width
// fits and the height is 2000 * 800 / 4000 = 400. The max with 1 keeps a very thin photo at least
// one pixel wide.
CSize FitInto(CSize size, CSize box)
{
    if (size.cx <= 0 || size.cy <= 0)
        return box;
    if (size.cx <= box.cx && size.cy <= box.cy)
        return size;
    if (int64_t(size.cx) * box.cy > int64_t(size.cy) * box.cx)
        return {box.cx, std::max(1, int(int64_t(size.cy) * box.cx / size.cx))};
    return {std::max(1, int(int64_t(size.cx) * box.cy / size.cy)), box.cy};
}

// Any angle that is not a multiple of 180 swaps width and height; the fitted size is centred, so
// 800x400 in 800x600 lies at 0,100 to 800,500.
CxRect PhotoArea(const CDVDImage& photo, CSize box)
{
    const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    if (pProject && pProject->Get_nPhotoScaleMode() == 1)
        return {0, 0, box.cx, box.cy}; // filled: no bars
    CSize size{photo.Get_nPhotoWidth(), photo.Get_nPhotoHeight()};
    if (photo.Get_nRotateAngle() % 180 != 0)
        std::swap(size.cx, size.cy);
    const CSize shown = FitInto(size, box);
    const int x = (box.cx - shown.cx) / 2, y = (box.cy - shown.cy) / 2;
    return {x, y, x + shown.cx, y + shown.cy};
}

namespace {

// The photo's area on its prepared picture grown to take in every pixel of the bars around it that is
// not the background colour: what captions and clip-art drew beyond the photo.
CxRect DrawnArea(const CxImage& picture, CxRect rcPhoto, COLORREF clrBack)
{
    const RGBQUAD back = CxImage::RGBtoRGBQUAD(clrBack);
    const int nWidth = int(picture.GetWidth()), nHeight = int(picture.GetHeight());
    CxRect rc = rcPhoto;
    for (int y = 0; y < nHeight; ++y) {
        // On rows the photo crosses, the scan jumps from its left edge to its right, so the
        // photo's own pixels are never read.
        const bool bBeside = y >= rcPhoto.top && y < rcPhoto.bottom; // only the bars left and right
        for (int x = 0; x < nWidth; ++x) {
            if (bBeside && x == rcPhoto.left)
                x = rcPhoto.right;
            if (x >= nWidth)
                break;
            const RGBQUAD pixel = picture.GetPixelColor(x, y);
            if (pixel.rgbRed == back.rgbRed && pixel.rgbGreen == back.rgbGreen && pixel.rgbBlue == back.rgbBlue)
                continue;
            // The rectangle only grows, so the result always contains rcPhoto.
            rc.left = std::min(rc.left, x);
            rc.right = std::max(rc.right, x + 1);
            rc.top = std::min(rc.top, y);
            rc.bottom = std::max(rc.bottom, y + 1);
        }
    }
    return rc;
}

// Writes the picture as a JPEG file; why it could not, naming the file, or empty.
std::string SaveJpeg(const CxImage& picture, const std::string& strPath)
{
    std::vector<uint8_t> bytes;
    if (!picture.Encode(bytes, CXIMAGE_FORMAT_JPG))
        return "Cannot make the picture " + strPath + ": " + picture.GetLastError() + ".";
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::error_code error = WriteFileAtomically(strPath, text, 0644))
        return "Cannot write " + strPath + ": " + error.message() + ".";
    return {};
}

} // namespace

WebAlbumPictureMaker::WebAlbumPictureMaker(std::vector<CDVDImage*> photos, CSize szSlide, CSize szThumbnail,
                                           COLORREF clrBack, std::string strSlideFolder, std::string strThumbFolder)
    : m_photos(std::move(photos)), m_szSlide(szSlide), m_szThumbnail(szThumbnail), m_clrBack(clrBack),
      m_strSlideFolder(std::move(strSlideFolder)), m_strThumbFolder(std::move(strThumbFolder)),
      m_results(m_photos.size()), m_bReady(m_photos.size(), 0)
{
    // Make reads m_titles, m_bSharedSprites and the result slots, so all of them are set before
    // any worker starts.
    std::vector<std::string> titles;
    for (const CDVDImage* pPhoto : m_photos) {
        titles.push_back(fs::path(pPhoto->Get_strPathName()).stem().string());
        const CDVDAlbumImage* pAlbum = pPhoto->Get_pDVDAlbum();
        if (pAlbum && pAlbum->Get_nSpriteCount() > 0)
            m_bSharedSprites = true;
    }
    m_titles = DistinctFileTitles(titles);
    // hardware_concurrency may report 0; the clamp keeps between 1 and one thread per photo, so 8
    // cores and 3 photos start 3 threads.
    const size_t nThreads =
        std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(m_photos.size(), 1));
    for (size_t i = 0; i < nThreads; ++i)
        m_workers.emplace_back(&WebAlbumPictureMaker::Work, this);
}

WebAlbumPictureMaker::~WebAlbumPictureMaker()
{
    m_bStop = true;
    for (std::thread& worker : m_workers)
        worker.join();
}

void WebAlbumPictureMaker::Work()
{
    // The atomic m_nNext++ gives each index to exactly one worker; a worker checks m_bStop before
    // every new photo.
    for (size_t i = m_nNext++; i < m_photos.size() && !m_bStop; i = m_nNext++) {
        WebAlbumPicture picture = Make(i);
        std::lock_guard lock(m_lock);
        m_results[i] = std::move(picture);
        m_bReady[i] = 1;
        // notify_all, because waiters in Take may each be waiting for a different index.
        m_done.notify_all();
    }
}

WebAlbumPicture WebAlbumPictureMaker::Take(int nIndex)
{
    std::unique_lock lock(m_lock);
    // at throws for an index outside the album rather than waiting on a slot that never fills.
    m_done.wait(lock, [&] { return m_bReady.at(size_t(nIndex)) != 0; });
    return m_results[size_t(nIndex)];
}

WebAlbumPicture WebAlbumPictureMaker::Make(size_t nIndex)
{
    CDVDImage& photo = *m_photos[nIndex];
    WebAlbumPicture picture;
    if (!IsPictureFile(photo.Get_strPathName()))
        return picture;
    CxImage slide;
    {
        // The lock covers only the loading, so cropping, resampling and writing still run in
        // parallel.
        std::unique_lock lock(m_spriteLock, std::defer_lock);
        if (m_bSharedSprites || photo.Get_nSprintCount() > 0)
            lock.lock();
        // A file the decoders cannot read gives their black stand-in, which is no photo to publish.
        if (!photo.LoadToCxImage(photo.Get_strPathName(), slide, &m_szSlide, m_clrBack, false, &picture.decode) ||
            !picture.decode.bDecoded || !slide.IsValid())
            return picture;
    }
    // The prepared picture fills the slide box with bars where the photo's shape differs; a page shows
    // the photo alone, with whatever its captions and clip-art drew over the bars.
    const CxRect rcPhoto = PhotoArea(photo, m_szSlide);
    if (rcPhoto.Width() > 0 && rcPhoto.Height() > 0) {
        const CxRect rcShown = DrawnArea(slide, rcPhoto, m_clrBack);
        if (rcShown.Width() < int(slide.GetWidth()) || rcShown.Height() < int(slide.GetHeight()))
            slide.Crop(rcShown);
    }
    const CSize szThumbnail = FitInto({int(slide.GetWidth()), int(slide.GetHeight())}, m_szThumbnail);
    CxImage thumbnail;
    if (!slide.Resample(szThumbnail.cx, szThumbnail.cy, CXIMAGE_RESAMPLE_BICUBIC, &thumbnail))
        return picture;
    const std::string strFile = m_titles[nIndex] + ".jpg";
    const std::string strSlide = (fs::path(m_strSlideFolder) / strFile).string();
    const std::string strThumb = (fs::path(m_strThumbFolder) / strFile).string();
    // The slide is written first, and a failure returns with the message, so a thumbnail is never
    // written without its slide.
    for (const auto& [pPicture, strPath] : {std::pair{&slide, strSlide}, std::pair{&thumbnail, strThumb}}) {
        picture.strError = SaveJpeg(*pPicture, strPath);
        if (!picture.strError.empty())
            return picture;
    }
    picture.bLoaded = true;
    picture.szSlide = {int(slide.GetWidth()), int(slide.GetHeight())};
    picture.szThumbnail = {int(thumbnail.GetWidth()), int(thumbnail.GetHeight())};
    return picture;
}
