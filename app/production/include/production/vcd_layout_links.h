// The playback control of a VCD or SVCD made by the VCD job: the names of the lists and items, and how
// the player moves between the menu pages, the albums and (on a VCD) the photos. Albums, pages and
// photos count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VcdListLinks {
    bool operator==(const VcdListLinks&) const = default;
    std::string strPrevious, strNext, strReturn;
};

// Menu pages for nAlbums albums at nPerPage a page (at least one page), and the page of album a.
int GetVcdMenuPageCount(int nAlbums, int nPerPage);
int GetVcdAlbumPage(int nAlbum, int nPerPage);

std::string GetSelectionListId(int nPage);
std::string GetMenuSegmentId(int nPage);
std::string GetSvcdAlbumListId(int nAlbum);
std::string GetSvcdAlbumSequenceId(int nAlbum);
std::string GetVcdPhotoListId(int nAlbum, int nPhoto);
std::string GetVcdPhotoSegmentId(int nAlbum, int nPhoto);
// The list an album begins with: its play list on an SVCD, its first photo's on a VCD.
std::string GetAlbumFirstListId(int nAlbum, bool bSvcd);

// For each album, whether the disc holds a list of it: on an SVCD every album has one, on a VCD only an
// album with photos (video albums and albums without photos are not on the disc).
using VcdAlbumsOnDisc = std::vector<bool>;
// The first list of album a or, when it is not on the disc, of the next album after it that is; empty
// when no album from a on is on the disc.
std::string GetFirstListFrom(int nAlbum, const VcdAlbumsOnDisc& albums, bool bSvcd);

// The options of menu page p (the first list of each album on it, none for an album not on the disc)
// and its links: previous is the page before (page 1: itself), next the page after (last page: the
// first album on the disc), no return. Its default and timeout list is the first list from the page's
// first album on.
std::vector<std::string> GetSelectionOptions(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd);
VcdListLinks GetSelectionLinks(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd);
std::string GetSelectionDefault(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd);
// An SVCD album's play list: the neighbouring albums' lists, the album's menu page at either end and
// as its return.
VcdListLinks GetSvcdAlbumLinks(int nAlbum, int nAlbums, int nPerPage);
// Photo k of n of VCD album a: the neighbouring photos; before the first the album's menu page, after
// the last the first photo of the next album on the disc (when there is none: the album's menu page);
// return to the menu page.
VcdListLinks GetVcdPhotoLinks(int nAlbum, int nPhoto, int nPhotos, const VcdAlbumsOnDisc& albums, int nPerPage);

// An image file's capacity: a 74-minute disc less the lead-in's two seconds. An image fits when it
// is smaller than the capacity.
uint32_t GetVcdImageCapacity();
// A blank CD's capacity from its MMC disc information (bytes 21 to 23: the last possible lead-out start
// as minute, second and frame, counting the lead-in's two seconds); the image file's capacity when the
// information gives no time a CD can have.
uint32_t GetVcdDiscCapacity(const uint8_t* pDiscInfo);
bool FitsOnVcdDisc(int64_t nSectors, uint32_t nCapacity);
