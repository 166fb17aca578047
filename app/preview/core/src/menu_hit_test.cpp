/*
 * Finds which menu object lies under a point on a preview of a given size. Each object's rectangle
 * is kept in menu frame coordinates and is scaled to the preview before the test. Objects are
 * tried in list order, so the first match wins. An album's text or thumbnail gives its album
 * index, and a button gives its ID.
 */
#include "previewcore/menu_hit_test.h"

#include "orbelle/dvd_menu.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_text.h"
#include "orbelle/menu_thumbnail.h"

namespace {

bool MappedRectHolds(const CxRect& r, int x, int y, int nWidth, int nHeight)
{
    // Scaling multiplies before it divides, so it truncates only once. On a preview half the
    // frame's width, a left edge of 360 maps to 180. Right and bottom edges are exclusive.
    const int nLeft = r.left * nWidth / CDVDMenu::kFrameWidth;
    const int nTop = r.top * nHeight / CDVDMenu::kFrameHeight;
    const int nRight = r.right * nWidth / CDVDMenu::kFrameWidth;
    const int nBottom = r.bottom * nHeight / CDVDMenu::kFrameHeight;
    return x >= nLeft && x < nRight && y >= nTop && y < nBottom;
}

} // namespace

MenuHit FindMenuObjectAt(const std::vector<std::unique_ptr<CMenuObject>>& objects, int x, int y, int nWidth,
                         int nHeight)
{
    MenuHit hit;
    for (const auto& pObject : objects) {
        // A null entry ends the search at once and reports kEmptyEntry, even when a later object
        // would match.
        if (!pObject) {
            hit.nKind = MenuHit::kEmptyEntry;
            return hit;
        }
        // Only album texts, thumbnails and buttons are tested; any other object is passed over.
        if (const auto* pText = dynamic_cast<const CMenuAlbumText*>(pObject.get())) {
            if (MappedRectHolds(pText->GetTextRect(), x, y, nWidth, nHeight)) {
                hit.nKind = MenuHit::kAlbum;
                hit.nAlbumIndex = pText->GetAlbumIndex();
                return hit;
            }
        } else if (const auto* pThumbnail = dynamic_cast<const CMenuThumbnail*>(pObject.get())) {
            if (MappedRectHolds(pThumbnail->GetRect(), x, y, nWidth, nHeight)) {
                hit.nKind = MenuHit::kAlbum;
                hit.nAlbumIndex = pThumbnail->GetIndex();
                return hit;
            }
        } else if (const auto* pButton = dynamic_cast<const CMenuButton*>(pObject.get())) {
            if (MappedRectHolds(pButton->GetRect(), x, y, nWidth, nHeight)) {
                hit.nKind = MenuHit::kButton;
                hit.nButtonId = pButton->GetButtonID();
                return hit;
            }
        }
    }
    // With no match, the default-constructed MenuHit is returned.
    return hit;
}
