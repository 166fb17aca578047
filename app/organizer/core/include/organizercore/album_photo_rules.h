// What the photo page's removal and the album list's drop do to the albums, apart from the lists that
// show them: the album editor calls these and then shows the outcome.
#pragma once

#include "korrin/dvd_image.h"

#include <utility>
#include <vector>

class CDVDAlbumImage;

// The photos of the album, each with the row it stands in when its turn comes (earlier ones gone),
// taken out in the order given and freed, and dropped from `added` (the photos added since the album
// was shown). A photo of another album is left alone: it would otherwise stay behind as that album's
// cover. The active photo moves to the one that takes its row, or to the last. When the cover went,
// the album's first photo (or none) becomes its cover and the album is marked changed.
void RemovePhotosFromAlbum(CDVDAlbumImage& album, const std::vector<std::pair<CDVDImage*, int>>& photosAtRows,
                           CDVDImageArray& added);

// What a drop of photos onto an album of the list did.
struct PhotoDrop {
    bool bCoverSet = false; // dropped onto their own album: the first photo became its cover
    CDVDImageArray landed;  // the photos (or their copies) that went into the album
};

// Photos of one album dropped onto `target`: onto their own album the first one, a picture, becomes the
// cover; onto another album they are copied (bCopy) or moved there, leaving their album's active photo
// behind when it is one of them.
PhotoDrop DropPhotosOnAlbum(CDVDAlbumImage& target, const CDVDImageArray& photos, bool bCopy);
