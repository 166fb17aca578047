// How big the output of a project will be, for the disc capacity gauge and the burn view: the disc
// menu and every album at the bit rate of the disc format, the original and extra files the disc
// carries too, and a margin of 20 per cent. Pure, so that the arithmetic is tested by tables.
#pragma once

#include "korrin/output_codes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDVDProject;

struct CapacityAlbum {
    enum class EKind { Photo, Video, Other };
    EKind eKind = EKind::Photo;
    uint64_t nSeconds = 0;        // a photo album's slideshow, credit and title
    bool bAutoPanZoom = false;    // a photo album's automatic pan/zoom
    uint64_t nMilliseconds = 0;   // a video album's length
    uint64_t ullOriginalSize = 0; // the album's original files
};

struct CapacityInput {
    EDiscFormat discFormat = EDiscFormat::DVD; // any other value counts as DVD
    uint64_t nMenuPages = 0;
    uint64_t nMenuFrames = 0;
    bool bSaveOriginalFiles = false;
    bool bSaveExtraFiles = false;
    uint64_t ullExtraFileSize = 0;
    std::vector<CapacityAlbum> albums;
};

// The estimate in bytes, the margin included.
uint64_t EstimateOutputBytes(const CapacityInput& input);
// Megabytes as the gauge shows them: decimal, truncated.
uint64_t EstimateToMegabytes(uint64_t ullBytes);

// What the estimate needs of a project; the disc menu's pages and frames are the caller's.
CapacityInput CapacityInputOf(CDVDProject& project);

// The disc menu's pages and the frames of each; the menu view owns the menu and registers where its size
// comes from. Without a source the menu counts as empty.
struct DiscMenuSize {
    uint64_t nPages = 0;
    uint64_t nFrames = 0;
};
using DiscMenuSizeSource = std::function<DiscMenuSize()>;
void RegisterDiscMenuSizeSource(DiscMenuSizeSource source);
DiscMenuSize CurrentDiscMenuSize();
