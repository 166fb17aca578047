// Which object of a disc-menu page lies under a point of the preview: the page's objects are laid out
// in the 768 x 576 menu picture, the preview shows it stretched over its client area.
#pragma once

#include <memory>
#include <vector>

class CMenuObject;

struct MenuHit {
    enum Kind { kNone, kEmptyEntry, kAlbum, kButton };
    Kind nKind = kNone;
    int nAlbumIndex = -1; // kAlbum: the album's index in the project
    int nButtonId = -1;   // kButton: 0 "previous", 1 "next"
};

// The first album text, thumbnail or page button (in list order) whose rectangle, mapped to a client
// area of nWidth x nHeight, holds (x, y); an empty entry met before a hit ends the search.
MenuHit FindMenuObjectAt(const std::vector<std::unique_ptr<CMenuObject>>& objects, int x, int y, int nWidth,
                         int nHeight);
