// The older, plainer preparation of a photo: no size cap, no intensity, no scale mode, no sprites.
#include "korrin/dvd_image.h"

#include "cximage/ximage.h"
#include "photo_placement.h"
#include "picture_util.h"

using namespace photo_placement;

// The full file is decoded at once, without the reduced load or the size cap that LoadToCxImage
// applies.
int CDVDImage::LoadOrgToCxImage(CxImage& image, const CSize* pSize, COLORREF clrBack, bool bKeepResolution)
{
    image = CxImage(Get_strPathName().c_str(), CXIMAGE_FORMAT_UNKNOWN);
    // A file that cannot be decoded still yields a blank fallback picture, so the caller gets 1
    // rather than 0.
    if (!image.IsValid())
        image.Create(kFallbackWidth, kFallbackHeight, 24);
    if (!image.IsValid())
        return 0;
    TakePhotoFacts(image);
    FillAndTurn(image);
    // Without a target size the decoded, filled and turned picture is the result.
    if (!pSize)
        return 1;
    if (m_nAutoAdjustLevel != 0)
        UpdateAutoAdjustImage(image);

    const Size2 size{int(image.GetWidth()), int(image.GetHeight())};
    const Placement place = PlaceOrg(size, pSize->cx, pSize->cy, bKeepResolution);
    const Size2 target{place.cx, place.cy};
    // Nothing is resampled or composed when the placement is done or the picture is already the
    // target size.
    if (place.bDone || size == target)
        return 1;
    if (place.resample.w > 0) {
        if (!image.Resample(place.resample.w, place.resample.h, CXIMAGE_RESAMPLE_BICUBIC))
            return 0;
        // A resample that lands exactly on the target needs no canvas.
        if (place.resample == target)
            return 1;
    }
    // Otherwise the picture goes onto a canvas of the target size, with clrBack showing where it
    // does not reach.
    return PlaceOnCanvas(image, place.cx, place.cy, place.ox, place.oy, clrBack) ? 1 : 0;
}
