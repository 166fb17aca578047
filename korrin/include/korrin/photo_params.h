// The two optional records of a photo: its custom pan/zoom motion and its intensity corrections.
#pragma once

#include <cstdint>

struct _tagPanZoomWorkParamEx;

// The begin and end states of a pan/zoom motion in hundredths of the effect library's work
// parameters. The project file stores each field under its own name.
struct _tagPhotoPanZoomSaveParam {
    static constexpr int CST_FACTOR = 100;

    bool operator==(const _tagPhotoPanZoomSaveParam&) const = default;
    void Init() { *this = _tagPhotoPanZoomSaveParam(); }
    int IsEqual(const _tagPhotoPanZoomSaveParam* pOther) const { return pOther && *this == *pOther; }

    // Each value is its work parameter times 100, truncated toward zero.
    static void ConvertDataFromPanZoomExWorkParam(_tagPhotoPanZoomSaveParam& save, const _tagPanZoomWorkParamEx& work);
    // Each work parameter is its value times 0.01; the other work fields are left alone.
    static void ConvertDataToPanZoomExWorkParam(_tagPanZoomWorkParamEx& work, const _tagPhotoPanZoomSaveParam& save);
    // The index of the first preset with these values, -2 when none has them.
    static int GetPanZoomPresetIndex(const _tagPhotoPanZoomSaveParam& save);
    int GetPanZoomPresetIndex() const { return GetPanZoomPresetIndex(*this); }

    int32_t pan_x_b = 0;
    int32_t pan_y_b = 0;
    int32_t pan_x_e = 0;
    int32_t pan_y_e = 0;
    int32_t zoom_b = 10000;
    int32_t zoom_e = 10000;
    int32_t rotate_b = 0;
    int32_t rotate_e = 0;
};

// Brightness, contrast, gamma (in twentieths) and colour balance; clamped where applied.
struct _tagPhotoIntensityParam {
    bool operator==(const _tagPhotoIntensityParam&) const = default;
    void Init() { *this = _tagPhotoIntensityParam(); }
    int IsDefaultValue() const { return *this == _tagPhotoIntensityParam(); }
    int IsEqual(const _tagPhotoIntensityParam* pOther) const { return pOther && *this == *pOther; }
    int IsBrightnessContrastDefaultValue() const { return brightness == 0 && contrast == 0; }
    int IsGammaDefaultValue() const { return gamma == 20; }
    int IsCyanRedDefaultValue() const { return cyanred == 0; }
    int IsMagentaGreenDefaultValue() const { return megentagreen == 0; }
    int IsYellowBlueDefaultValue() const { return yellowblue == 0; }

    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t gamma = 20;
    int32_t cyanred = 0;
    int32_t megentagreen = 0;
    int32_t yellowblue = 0;
};
