/*
 * Converts pan-and-zoom settings between the working form, held in doubles, and the saved form,
 * held in whole hundredths. It also finds which preset a saved setting matches. A value makes the
 * save-then-load trip as 1.237 to 123 to 1.23, so anything finer than a hundredth is lost, and
 * negative values truncate toward zero (-0.555 to -55).
 */
#include "korrin/photo_params.h"

#include "fadrix/panzoom.h"
#include "fadrix/panzoom_param.h"

namespace {

int32_t ToHundredths(double dValue)
{
    // Truncated toward zero, as the stored records always were.
    return static_cast<int32_t>(dValue * 100.0);
}

} // namespace

void _tagPhotoPanZoomSaveParam::ConvertDataFromPanZoomExWorkParam(_tagPhotoPanZoomSaveParam& save,
                                                                  const _tagPanZoomWorkParamEx& work)
{
    save.pan_x_b = ToHundredths(work.dBeginX);
    save.pan_y_b = ToHundredths(work.dBeginY);
    save.pan_x_e = ToHundredths(work.dEndX);
    save.pan_y_e = ToHundredths(work.dEndY);
    save.zoom_b = ToHundredths(work.dBeginZoom);
    save.zoom_e = ToHundredths(work.dEndZoom);
    save.rotate_b = ToHundredths(work.dBeginRotate);
    save.rotate_e = ToHundredths(work.dEndRotate);
}

void _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(_tagPanZoomWorkParamEx& work,
                                                                const _tagPhotoPanZoomSaveParam& save)
{
    work.dBeginX = save.pan_x_b * 0.01;
    work.dBeginY = save.pan_y_b * 0.01;
    work.dEndX = save.pan_x_e * 0.01;
    work.dEndY = save.pan_y_e * 0.01;
    work.dBeginZoom = save.zoom_b * 0.01;
    work.dEndZoom = save.zoom_e * 0.01;
    work.dBeginRotate = save.rotate_b * 0.01;
    work.dEndRotate = save.rotate_e * 0.01;
}

// Each preset goes through the same conversion as a saved setting, so a match is exact at
// hundredth precision and the preset's move count plays no part. Returns -2 when no preset
// matches.
int _tagPhotoPanZoomSaveParam::GetPanZoomPresetIndex(const _tagPhotoPanZoomSaveParam& save)
{
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i) {
        _tagPanZoomWorkParamEx work;
        int nMoves = 0;
        CPanZoomEx::GetPanZoomType_PresetValue(i, nMoves, work);
        _tagPhotoPanZoomSaveParam preset;
        ConvertDataFromPanZoomExWorkParam(preset, work);
        if (preset == save)
            return i;
    }
    return -2;
}
