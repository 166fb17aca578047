/*
 * Estimates how many bytes a project's output will take on disc. CapacityInputOf reduces a live
 * project to a plain CapacityInput, and EstimateOutputBytes prices it: seconds of video at a
 * per-format rate, plus menus and any saved files, then 20% on top. A menu-size source can be
 * registered once; it is kept in a function-local static, and CurrentDiscMenuSize calls it when it
 * is set.
 */
#include "production/capacity_estimate.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <utility>

namespace {

// Bytes per second of video: with automatic pan/zoom (busier pictures) and without.
struct Rates {
    uint64_t nPanZoom;
    uint64_t nPlain;
};
// In the order of EDiscFormat.
constexpr Rates kRates[] = {{750000, 400000}, {125000, 125000}, {300000, 200000}};
constexpr uint64_t kVideoAlbumRate = 400000;
// Menu bytes are pages × frames × the plain rate / 75, so 75 menu frames cost as much as one
// second of plain video.
constexpr uint64_t kMenuFramesPerUnit = 75;

DiscMenuSizeSource& MenuSource()
{
    static DiscMenuSizeSource source;
    return source;
}

const Rates& RatesOf(EDiscFormat format)
{
    const int nFormat = static_cast<int>(format);
    // Any value outside 1 and 2, negative ones included, is priced with the first row.
    return nFormat >= 1 && nFormat <= 2 ? kRates[nFormat] : kRates[0];
}

} // namespace

uint64_t EstimateOutputBytes(const CapacityInput& input)
{
    const Rates& rates = RatesOf(input.discFormat);
    // Multiplying before dividing keeps the fraction: 2 pages × 150 frames at 400000 gives
    // 120,000,000 / 75 = 1,600,000 bytes.
    uint64_t ullTotal = input.nMenuPages * input.nMenuFrames * rates.nPlain / kMenuFramesPerUnit;
    for (const CapacityAlbum& album : input.albums) {
        switch (album.eKind) {
        case CapacityAlbum::EKind::Photo:
            // Example: 60 seconds with pan/zoom on a first-row format is 60 × 750000 = 45,000,000
            // bytes.
            ullTotal += album.nSeconds * (album.bAutoPanZoom ? rates.nPanZoom : rates.nPlain);
            break;
        // Video albums use one rate for every format and count milliseconds: 90,000 ms × 400000 /
        // 1000 = 36,000,000 bytes.
        case CapacityAlbum::EKind::Video: ullTotal += album.nMilliseconds * kVideoAlbumRate / 1000; break;
        // continue skips the saved-original step below, so an Other album's file counts once
        // whether or not originals are saved.
        case CapacityAlbum::EKind::Other: ullTotal += album.ullOriginalSize; continue;
        }
        if (input.bSaveOriginalFiles)
            ullTotal += album.ullOriginalSize;
    }
    if (input.bSaveExtraFiles)
        ullTotal += input.ullExtraFileSize;
    // A 20% margin: 10,000,000 bytes become 12,000,000.
    return ullTotal * 120 / 100;
}

uint64_t EstimateToMegabytes(uint64_t ullBytes)
{
    // Decimal megabytes, truncated: 12,999,999 bytes give 12.
    return ullBytes / 1000 / 1000;
}

CapacityInput CapacityInputOf(CDVDProject& project)
{
    CapacityInput input;
    input.discFormat = project.GetOutputDiscFormat();
    const _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    input.bSaveOriginalFiles = options.optUDFData.bSaveOriginalFiles != 0;
    input.bSaveExtraFiles = options.optUDFData.bSaveExtraFiles != 0;
    input.ullExtraFileSize = project.Get_ullExtraFileSize();
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray()) {
        CapacityAlbum album;
        album.ullOriginalSize = pAlbum->Get_ullFileSize();
        // Only the video and other branches set eKind.
        if (const auto* pPhotos = dynamic_cast<const CDVDAlbumImage*>(pAlbum)) {
            // The three lengths are summed in 64 bits so that adding them cannot wrap, and a
            // negative sum is clamped to 0 below.
            const int64_t nSeconds = int64_t{pPhotos->Get_nSlideshowLen(-1)} + pPhotos->Get_nCreditDuration() +
                                     pPhotos->Get_nTitleDuration();
            album.nSeconds = static_cast<uint64_t>(std::max<int64_t>(nSeconds, 0));
            album.bAutoPanZoom = pPhotos->Get_bAutoPanZoom() != 0;
        } else if (const auto* pVideo = dynamic_cast<const CDVDAlbumMovie*>(pAlbum)) {
            album.eKind = CapacityAlbum::EKind::Video;
            album.nMilliseconds = pVideo->GetAlbumDuration();
        } else {
            album.eKind = CapacityAlbum::EKind::Other;
        }
        input.albums.push_back(album);
    }
    return input;
}

void RegisterDiscMenuSizeSource(DiscMenuSizeSource source)
{
    MenuSource() = std::move(source);
}

DiscMenuSize CurrentDiscMenuSize()
{
    // An empty std::function, meaning none was registered, gives a default-built DiscMenuSize.
    return MenuSource() ? MenuSource()() : DiscMenuSize{};
}
