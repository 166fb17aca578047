// The image processing tab of the photo editor: brightness, contrast, gamma and three colour balances
// of the current photo on six sliders, two group resets and automatic exposure. Every slider movement
// is stored at once and the canvas shows the photo with it.
#pragma once

#include "core/messages.h"
#include "editing/photo_edit_page.h"
#include "korrin/photo_params.h"

class CDVDImage;
class CPhotoEditCanvas;
class QCheckBox;
class QLineEdit;
class QSlider;

class CPhotoEditOperProcessPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 305;
    static constexpr UINT WM_REDRAW_PHOTO_LIST = 2309;
    // The sliders in parameter order: brightness, contrast, gamma, cyan-red, magenta-green, yellow-blue.
    enum Slider { kBrightness, kContrast, kGamma, kCyanRed, kMagentaGreen, kYellowBlue, kSliderCount };

    explicit CPhotoEditOperProcessPage(QWidget* parent = nullptr);
    void SetCanvas(CPhotoEditCanvas* pCanvas) { m_pCanvas = pCanvas; }
    void OnInitDialog();
    void SetCurrentImage(CDVDImage* pImage);
    // A slider moved: its value is shown and stored, and the canvas shows the photo with it.
    void OnHScroll(int nSlider, int nPos);
    void OnResetBrightness();
    void OnResetColorBalance();
    void OnAutoExposure();
    QSlider* GetSlider(int nSlider) const { return m_pSliders[nSlider]; }
    QLineEdit* GetValue(int nSlider) const { return m_pValues[nSlider]; }

    // Slider position to parameter and back.
    static int ParamOfPosition(int nSlider, int nPos);
    static int PositionOfParam(int nSlider, int nParam);

private:
    _tagPhotoIntensityParam ReadSliders() const;
    void ShowPhoto();
    void ExchangePhoto(bool bStore);
    void StoreIntensity(bool bStore);
    // Back to the defaults for brightness, contrast and gamma, or for the three colour balances.
    void ResetGroup(bool bBrightnessGroup);
    void TellCanvas();

    CPhotoEditCanvas* m_pCanvas = nullptr;
    QSlider* m_pSliders[kSliderCount];
    QLineEdit* m_pValues[kSliderCount];
    QCheckBox* m_pExposure;
    CDVDImage* m_pImage = nullptr;
    bool m_bInitialising = true;
    _tagPhotoIntensityParam m_remembered;
};
