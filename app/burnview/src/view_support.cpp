/*
 * Helpers shared by the burn view for skin colours, page painting, unpacking message parameters,
 * posting to the main window and marking albums. Most of them are stateless. Posting depends on
 * the project's global main window handle, and album marking depends on what the photo cache
 * reports for each photo.
 */
#include "burnview/view_support.h"

#include "burnview/view_messages.h"

#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/photo_cache.h"

#include <QPainter>
#include <QWidget>

QColor SkinColour(int nKind)
{
    return ui::ToQColor(GetSkinColor(nKind));
}

QColor SkinColourRaised(int nKind)
{
    const QColor colour = SkinColour(nKind);
    // Each channel goes up by 8 and stops at 255, so the result stays within 0–255. For example,
    // 100 becomes 108, and anything from 248 up becomes 255.
    const auto raise = [](int n) { return n >= 248 ? 255 : n + 8; };
    return QColor(raise(colour.red()), raise(colour.green()), raise(colour.blue()));
}

void PaintRoundedPage(QPainter& painter, const QWidget& page, const QColor& outer, const QColor& inner)
{
    painter.fillRect(page.rect(), outer);
    painter.setPen(Qt::black);
    painter.setBrush(inner);
    // The rectangle is inset by 1 at the top left and 2 at the bottom right, so the one-pixel
    // black outline stays inside the widget's rect. Both corner radii are 6 pixels.
    painter.drawRoundedRect(page.rect().adjusted(1, 1, -2, -2), 6, 6);
}

// wParam packs x in its low 16 bits and y in the next 16 bits, and lParam packs width and height
// the same way. For example, wParam 0x00140032 gives x 50 and y 20. Each value is read unsigned,
// so it lies between 0 and 65535.
QRect PlacedRect(WPARAM wParam, LPARAM lParam)
{
    const auto low = [](uint64_t n) { return static_cast<int>(n & 0xFFFF); };
    const auto high = [](uint64_t n) { return static_cast<int>((n >> 16) & 0xFFFF); };
    const auto size = static_cast<uint64_t>(lParam);
    return {low(wParam), high(wParam), low(size), high(size)};
}

void PostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    // When no main window handle is set, nothing is posted and the payload is dropped.
    if (const HWND hMain = CDVDProject::GetGlobalMainHWnd())
        PostMessage(hMain, nMessage, wParam, lParam, std::move(payload));
}

void PostStatusText(const std::string& strText)
{
    // Only the first 254 characters of the text are posted, and shorter text goes unchanged.
    PostToMainWindow(WM_STATUS_PANE_TEXT, 0, 0, strText.substr(0, 254));
}

void MarkAlbumsWithChangedPhotos(CDVDProject& project, CPhotoCache& cache)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    for (int i = 0; i < albums.GetCount(); ++i) {
        // Albums that are not image albums are skipped.
        auto* pAlbum = dynamic_cast<CDVDAlbumImage*>(albums[i]);
        if (!pAlbum)
            continue;
        const CDVDImageArray& images = pAlbum->GetDVDImageArray();
        for (int j = 0; j < images.GetCount(); ++j) {
            int bChanged = 0;
            // The cache reports a change through bChanged. The path it returns is not used here.
            cache.GetCachedPath(images[j]->Get_strPathName(), &bChanged);
            if (bChanged) {
                pAlbum->Put_bDirty(1);
                // One changed photo is enough to mark the album dirty, so the rest of its photos
                // are not checked.
                break;
            }
        }
    }
}
