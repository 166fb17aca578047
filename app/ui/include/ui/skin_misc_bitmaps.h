// The skin's miscellaneous bitmaps and the image lists made from them, for the photo lists, the explore
// bar, the timeline, the album list box, the drag list and the audio trimming dialog.
#pragma once

#include "ui/image_list.h"

#include <QImage>

#include <array>

class CMinorSkin;

class CSkinMiscBitmaps {
public:
    explicit CSkinMiscBitmaps(const CMinorSkin* pOwner) : m_pOwner(pOwner) {}

    // Loads bitmaps 0 to 18 of the skin's "misc_bitmap" group; nothing changes when the skin file cannot
    // be read. Each image list is made again; a bitmap that cannot be loaded leaves its place empty.
    void Load();

    // Bitmaps 0 and 1: the list headers' sort arrows (ascending, descending), their grey tones 0x808080,
    // 0xC0C0C0 and 0xDFDFDF replaced by the application's shadow, button face and light colours.
    std::array<QImage, 2> m_sortArrows;
    CImageList m_photoFrames;            // 2 to 4: 112 x 86, the photo list's frames
    CImageList m_placeholder;            // 5: 32 x 32
    CImageList m_statusIcons;            // 6 to 9: bitmap 6's size (11 x 11 without it)
    CImageList m_thumbnailFrames;        // 10 to 12: 78 x 78, the explore bar's frames
    CImageList m_timelineIcons;          // 13: 13 x 13, white transparent
    CImageList m_albumListIcons;         // 14: 16 x 16, red transparent
    CImageList m_dragListIcons;          // 15: 16 x 16, red transparent
    std::array<QImage, 3> m_trimBitmaps; // 16 to 18: the trimming bar's track, range and thumb

private:
    const CMinorSkin* m_pOwner;
};
