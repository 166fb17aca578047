/*
 * Prepares the high-resolution picture of a VCD still. It works out the target size from the TV
 * system and the crop setting, loads the photo at the work size, optionally box-blurs it against
 * flicker, and resamples it nearest-neighbour to the target.
 */
#include "production/vcd_still_picture.h"

#include "cximage/ximage.h"
#include "korrin/dvd_image.h"
#include "mervail/image.h"

#include <vector>

StillSize GetHiResStillTarget(bool bPAL, bool bCrop, int nCropPercent)
{
    const int nHeight = bPAL ? 576 : 480;
    if (!bCrop)
        return {704, nHeight};
    // A crop percent outside 0 to 25 becomes 10. With c = 10, the width is 90*704/100 = 633,
    // rounded up to 636, and the PAL height is 90*576/100 = 518.
    const int c = nCropPercent >= 0 && nCropPercent <= 25 ? nCropPercent : 10;
    // Whole numbers: (100 - c) x 7.04 truncated, without the rounding of 7.04 in binary.
    const int nWidth = (100 - c) * 704 / 100;
    // The width is rounded up to a multiple of 4, while the height is left as truncated.
    return {(nWidth + 3) / 4 * 4, (100 - c) * nHeight / 100};
}

void MakeHiResStill(CDVDImage& photo, StillSize work, StillSize target, COLORREF clrBackground, bool bAntiFlicker,
                    CxImage& image, PhotoDecode* pDecode)
{
    const CSize size{work.nWidth, work.nHeight};
    photo.LoadToCxImage(photo.Get_strPathName(), image, &size, clrBackground, false, pDecode);
    if (bAntiFlicker)
        AntiFlickerFilter(image);
    image.Resample(target.nWidth, target.nHeight, CXIMAGE_RESAMPLE_NEAREST);
}

// Larger pictures get a wider box: 7 from 2304 wide or 1728 high, 5 from 1612 or 1209, and 3
// otherwise.
int GetAntiFlickerKernel(int nWidth, int nHeight)
{
    if (nWidth >= 2304 || nHeight >= 1728)
        return 7;
    if (nWidth >= 1612 || nHeight >= 1209)
        return 5;
    return 3;
}

bool AntiFlickerFilter(CxImage& image)
{
    if (!image.IsValid() || image.GetBpp() != 24)
        return false;
    const int nWidth = static_cast<int>(image.GetWidth());
    const int nHeight = static_cast<int>(image.GetHeight());
    const int k = GetAntiFlickerKernel(nWidth, nHeight);
    const int nBorder = k / 2;
    const int nWorkWidth = nWidth + 2 * nBorder;
    // The work rows are padded to 4 bytes, and a k/2 border is replicated around the picture so
    // the box at the edges averages copied pixels.
    const int nWorkStep = (nWorkWidth * 3 + 3) / 4 * 4;
    std::vector<uint8_t> work(static_cast<size_t>(nWorkStep) * static_cast<size_t>(nHeight + 2 * nBorder));
    const int nStep = static_cast<int>(image.GetEffWidth());
    const ZorviSize size{nWidth, nHeight};
    if (Zorv_ippiCopyReplicateBorder_8u_C3R(image.GetBits(0), nStep, size, work.data(), nWorkStep,
                                            {nWorkWidth, nHeight + 2 * nBorder}, nBorder, nBorder) != zorvStsNoErr)
        return false;
    // Points past the border to the first real pixel. The filter reads the bordered copy and
    // writes the result back into the image.
    const uint8_t* pCentre = work.data() + static_cast<size_t>(nBorder) * nWorkStep + static_cast<size_t>(nBorder) * 3;
    return Zorv_ippiFilterBox_8u_C3R(pCentre, nWorkStep, image.GetBits(0), nStep, size, {k, k}, {nBorder, nBorder}) ==
           zorvStsNoErr;
}
