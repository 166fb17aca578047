/*
 * Names the lists and segments of a VCD or SVCD menu layout and works out how they link to each
 * other. Albums are numbered from 1 and split into menu pages of nPerPage albums. VcdAlbumsOnDisc
 * is indexed by album minus one, and each entry tells whether that album is present. The link
 * helpers return the previous, next and return targets, falling back to the album's menu page at
 * the ends. The file also gives disc capacity in sectors, either the default or one read from disc
 * information.
 */
#include "production/vcd_layout_links.h"

#include "burn/msf.h"

#include <algorithm>
#include <cstdio>

namespace {

// Writes into a 64-character buffer, and snprintf cuts off anything longer, so every id built here
// must stay short.
template <class... Args>
std::string Format(const char* pszFormat, Args... args)
{
    char text[64];
    std::snprintf(text, sizeof text, pszFormat, args...);
    return text;
}

} // namespace

int GetVcdMenuPageCount(int nAlbums, int nPerPage)
{
    nPerPage = std::max(nPerPage, 1);
    // This is a ceiling division with a floor of one page, so an empty project still has a menu: 7
    // albums at 3 a page give (7+2)/3 = 3 pages, and 0 albums give 1.
    return std::max((nAlbums + nPerPage - 1) / nPerPage, 1);
}

int GetVcdAlbumPage(int nAlbum, int nPerPage)
{
    // Album 4 at 3 a page gives 3/3+1 = page 2, and album 3 gives page 1.
    return (nAlbum - 1) / std::max(nPerPage, 1) + 1;
}

std::string GetSelectionListId(int nPage)
{
    return Format("Selection-menu-%02d", nPage);
}

std::string GetMenuSegmentId(int nPage)
{
    return Format("segment-menu-%02d", nPage);
}

std::string GetSvcdAlbumListId(int nAlbum)
{
    return Format("playlist-album-%03d", nAlbum);
}

std::string GetSvcdAlbumSequenceId(int nAlbum)
{
    return Format("Sequence-album-%02d", nAlbum);
}

std::string GetVcdPhotoListId(int nAlbum, int nPhoto)
{
    return Format("playlist-album-%03d-%03d", nAlbum, nPhoto);
}

std::string GetVcdPhotoSegmentId(int nAlbum, int nPhoto)
{
    return Format("segment-%03d-%03d", nAlbum, nPhoto);
}

std::string GetAlbumFirstListId(int nAlbum, bool bSvcd)
{
    return bSvcd ? GetSvcdAlbumListId(nAlbum) : GetVcdPhotoListId(nAlbum, 1);
}

std::string GetFirstListFrom(int nAlbum, const VcdAlbumsOnDisc& albums, bool bSvcd)
{
    // Scans from nAlbum, raised to at least 1, up to the last album and takes the first one
    // present. It returns empty when none is found.
    for (int a = std::max(nAlbum, 1); a <= static_cast<int>(albums.size()); ++a)
        if (albums[static_cast<size_t>(a - 1)])
            return GetAlbumFirstListId(a, bSvcd);
    return {};
}

std::vector<std::string> GetSelectionOptions(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd)
{
    std::vector<std::string> options;
    nPerPage = std::max(nPerPage, 1);
    const int nAlbums = static_cast<int>(albums.size());
    // Gives one entry for each album slot on the page, with an empty string for an absent album so
    // positions stay tied to album numbers. For example, page 2 at 3 a page with 7 albums covers
    // albums 4 to 6.
    for (int a = (nPage - 1) * nPerPage + 1; a <= std::min(nPage * nPerPage, nAlbums); ++a)
        options.push_back(albums[static_cast<size_t>(a - 1)] ? GetAlbumFirstListId(a, bSvcd) : std::string());
    return options;
}

VcdListLinks GetSelectionLinks(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd)
{
    const int nPages = GetVcdMenuPageCount(static_cast<int>(albums.size()), nPerPage);
    // The previous link of page 1 points to itself. The next link of the last page goes to the
    // first present album, or is empty when there is none.
    return {GetSelectionListId(nPage > 1 ? nPage - 1 : nPage),
            nPage < nPages ? GetSelectionListId(nPage + 1) : GetFirstListFrom(1, albums, bSvcd),
            {}};
}

std::string GetSelectionDefault(int nPage, const VcdAlbumsOnDisc& albums, int nPerPage, bool bSvcd)
{
    return GetFirstListFrom((nPage - 1) * std::max(nPerPage, 1) + 1, albums, bSvcd);
}

VcdListLinks GetSvcdAlbumLinks(int nAlbum, int nAlbums, int nPerPage)
{
    const std::string strMenu = GetSelectionListId(GetVcdAlbumPage(nAlbum, nPerPage));
    // The first and last albums fall back to the menu page that holds the album, and the return
    // link always goes to that page.
    return {nAlbum > 1 ? GetSvcdAlbumListId(nAlbum - 1) : strMenu,
            nAlbum < nAlbums ? GetSvcdAlbumListId(nAlbum + 1) : strMenu, strMenu};
}

VcdListLinks GetVcdPhotoLinks(int nAlbum, int nPhoto, int nPhotos, const VcdAlbumsOnDisc& albums, int nPerPage)
{
    const std::string strMenu = GetSelectionListId(GetVcdAlbumPage(nAlbum, nPerPage));
    // The last photo leads to the first photo of the next present album, and to the menu when none
    // follows.
    std::string strNext =
        nPhoto < nPhotos ? GetVcdPhotoListId(nAlbum, nPhoto + 1) : GetFirstListFrom(nAlbum + 1, albums, false);
    if (strNext.empty())
        strNext = strMenu;
    return {nPhoto > 1 ? GetVcdPhotoListId(nAlbum, nPhoto - 1) : strMenu, strNext, strMenu};
}

uint32_t GetVcdImageCapacity()
{
    // This is the sector count of 74:00:00 less the 150 lead-in sectors, and it is used whenever
    // the disc information is unusable.
    return Msf(74, 0, 0).GetSectorCount() - 150;
}

uint32_t GetVcdDiscCapacity(const uint8_t* pDiscInfo)
{
    constexpr uint32_t kLeadIn = 150;
    // Bytes 21 to 23 are taken as minute, second and frame. Any value outside 99, 59 or 74 falls
    // back to the default capacity.
    const uint32_t nMinute = pDiscInfo[21], nSecond = pDiscInfo[22], nFrame = pDiscInfo[23];
    if (nMinute > 99 || nSecond > 59 || nFrame > 74)
        return GetVcdImageCapacity();
    const uint32_t nLeadOut = Msf(nMinute, nSecond, nFrame).GetSectorCount();
    // A lead-out at or below the lead-in would give no room or wrap the unsigned value, so it
    // falls back as well.
    return nLeadOut > kLeadIn ? nLeadOut - kLeadIn : GetVcdImageCapacity();
}

bool FitsOnVcdDisc(int64_t nSectors, uint32_t nCapacity)
{
    // The comparison is strict, so a count equal to the capacity does not fit.
    return nSectors < static_cast<int64_t>(nCapacity);
}
