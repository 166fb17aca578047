// The steps by which the disc menu's JPEG pictures are drawn from a project: the backgrounds, the
// choice of thumbnail sources, their slots, and the drawing. What the files were last drawn from is
// kept by a CMenuPictureSources, so that only files whose source changed are drawn again; the
// program keeps one for the process.
#pragma once

#include "korrin/album_base.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDVDImage;

// Called with the fraction done, 0 to 1.
using MenuPictureProgress = std::function<void(float)>;

// The thumbnail sources in the order they go to free slots: each a key of a photo's path (lower
// case) and of how it is drawn, so that a turned photo is a new source.
struct MenuThumbnailChoice {
    std::vector<std::string> keys;
    std::map<std::string, CDVDImage*> photoOfKey;
};

struct MenuThumbnailSlot {
    std::string strKey; // empty: no source at all, the slot is drawn black
    bool bKept = false; // the slot showed this source before
};

// Each album's picture first, then the albums' photos round by round (the first photo of every
// album, then the second...), without repeats and without pictures whose file is missing or empty;
// the list is repeated until it has `nCount` keys.
MenuThumbnailChoice ChooseMenuThumbnailSources(const CDVDAlbumArray& albums, int nCount);

// The file of thumbnail slot n (from 1), "A01_%02d.JPG"; background n is "bg_%02d.jpg".
std::string MenuThumbnailSlotName(int nSlot);

class CMenuPictureSources {
public:
    static constexpr int kBackgroundSlots = 3;

    // Draws background n (768 x 576) of `strFolder` (ending in "/", or empty) from picture n of
    // `pBackgrounds` when the file is missing or empty or its picture changed; a slot without a
    // picture is left as it is. Null deletes every background.
    void UpdateBackgrounds(const std::string& strFolder, const std::vector<std::string>* pBackgrounds,
                           const MenuPictureProgress& report);
    // Slots 1 to `nCount`: a slot whose last source is among `chosen` keeps it; the others take the
    // remaining sources in order, and once those run out the first kept slot's source.
    std::vector<MenuThumbnailSlot> AssignThumbnailSlots(std::vector<std::string> chosen, int nCount) const;
    // Draws each slot's file at `nWidth` x `nHeight` unless it is kept and its file is there: a photo
    // of the choice as it is shown, another key's picture from its path, else black.
    void DrawThumbnails(const std::string& strFolder, const std::vector<MenuThumbnailSlot>& slots,
                        const MenuThumbnailChoice& choice, int nWidth, int nHeight, const MenuPictureProgress& report);

private:
    std::array<std::string, kBackgroundSlots> m_backgrounds;
    std::map<std::string, std::string> m_thumbnails; // slot file name -> source key
};
