#include "production/disc_limits.h"

#include "production/album_frame_renderer.h"
#include "production/vcd_layout_links.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"
#include "vcdimage/vcd_author.h"

#include <cstdint>
#include <cstdio>

namespace {

// A DVD numbers its titles 1 to 99; the disc has one title an album.
constexpr int kDvdMaxTitles = 99;
// The Blu-ray folder plays every album in one playlist item, whose times are 32-bit counts of a 45 kHz
// clock.
constexpr uint64_t kBlurayMaxSeconds = uint64_t{0xFFFFFFFF} / 45000;

std::string ClockText(uint64_t nSeconds)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%llu:%02u:%02u", static_cast<unsigned long long>(nSeconds / 3600),
                  static_cast<unsigned>(nSeconds / 60 % 60), static_cast<unsigned>(nSeconds % 60));
    return szText;
}

std::string AlbumName(const CDVDAlbumBase& album)
{
    return "The album \"" + album.Get_strAlbumName() + "\"";
}

// The length of an album's video in whole seconds, as the encoders make it: each photo album's is
// bounded by the model, so no sum of them wraps.
uint64_t AlbumSeconds(const CDVDAlbumBase& album)
{
    if (album.IsImageAlbum())
        return CAlbumFrameRenderer::GetAlbumSeconds(static_cast<const CDVDAlbumImage&>(album));
    return (uint64_t{static_cast<const CDVDAlbumMovie&>(album).GetAlbumDuration()} + 999) / 1000;
}

std::string CountBreach(EOutputKind eKind, const CDVDProject& project, int nAlbumsPerMenuPage)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    const int nAlbums = albums.GetCount();
    const std::string strAlbums = "The project has " + std::to_string(nAlbums) + " albums; ";
    if (eKind == EOutputKind::DVD && nAlbums > kDvdMaxTitles)
        return strAlbums + "a DVD holds at most " + std::to_string(kDvdMaxTitles) + " titles, one an album.";
    if (eKind == EOutputKind::SVCD && static_cast<size_t>(nAlbums) > kVcdMaxSequences)
        return strAlbums + "an SVCD holds at most " + std::to_string(kVcdMaxSequences) + " MPEG tracks, one an album.";
    if (eKind != EOutputKind::VCD)
        return {};
    // Every menu page and every photo is a still of one segment unit at least.
    uint64_t nStills = static_cast<uint64_t>(GetVcdMenuPageCount(nAlbums, nAlbumsPerMenuPage));
    for (const CDVDAlbumBase* pAlbum : albums)
        if (pAlbum->IsImageAlbum())
            nStills += static_cast<uint64_t>(static_cast<const CDVDAlbumImage*>(pAlbum)->GetDVDImageCount());
    if (nStills > kVcdMaxSegmentUnits)
        return "The project's photos and menu pages make " + std::to_string(nStills) + " stills; a VCD holds at most " +
               std::to_string(kVcdMaxSegmentUnits) + ".";
    return {};
}

std::string LengthBreach(EOutputKind eKind, const CDVDProject& project)
{
    uint64_t nTotal = 0;
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray()) {
        const uint64_t nSeconds = AlbumSeconds(*pAlbum);
        if (nSeconds == 0 && pAlbum->IsImageAlbum())
            return AlbumName(*pAlbum) + " lasts no time: its photos, title and credits last 0 seconds together.";
        if (eKind == EOutputKind::VCD)
            continue; // stills: no album is a video
        if (eKind == EOutputKind::DVD && nSeconds > static_cast<uint64_t>(kMaxDiscSeconds))
            return AlbumName(*pAlbum) + " plays " + ClockText(nSeconds) + "; a DVD title plays at most " +
                   ClockText(kMaxDiscSeconds) + ".";
        nTotal += nSeconds;
    }
    // The search table has a point every half second of all the tracks.
    const uint64_t nSvcdSeconds = kSvcdMaxSearchPoints / 2;
    if (eKind == EOutputKind::SVCD && nTotal > nSvcdSeconds)
        return "The albums play " + ClockText(nTotal) + " together; an SVCD plays at most " + ClockText(nSvcdSeconds) +
               ".";
    if (eKind == EOutputKind::Bluray && nTotal > kBlurayMaxSeconds)
        return "The albums play " + ClockText(nTotal) + " together; a Blu-ray plays at most " +
               ClockText(kBlurayMaxSeconds) + ".";
    return {};
}

} // namespace

std::string FindOutputLimitBreach(const CDVDProject& project, EOutputKind eKind, int nAlbumsPerMenuPage)
{
    std::string strBreach = CountBreach(eKind, project, nAlbumsPerMenuPage);
    return strBreach.empty() ? LengthBreach(eKind, project) : strBreach;
}
