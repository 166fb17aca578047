/*
 * Maps six sliders (brightness, contrast, gamma and three colour-balance axes) to the signed
 * intensity parameters of the current image. Each slider position is stored as the parameter plus
 * a fixed offset from kRules, and Field picks the matching struct member by the same index, so
 * kRules and the Field table must keep the same order. Slider moves write to the image and notify
 * the canvas at once. Switching images first stores the old image's values and, if they differ
 * from those remembered on load, refreshes its cookie and asks the window to redraw the photo
 * list. Stores and loads return early until OnInitDialog clears m_bInitialising.
 */
#include "editing/process_page.h"

#include "editing/photo_edit_canvas.h"
#include "korrin/dvd_image.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Scale and control ids of one slider; entries in kRules are indexed by slider number.
struct SliderRule {
    int nSliderId;
    int nValueId;
    int nMax;
    int nOffset; // parameter = position - offset
};

// For example, brightness has range 0..510 with offset 255, giving parameters -255..255. Contrast
// gives -100..100, and gamma has no offset, so it gives 0..100.
constexpr SliderRule kRules[] = {
    {1053, 1087, 510, 255}, {1054, 1086, 200, 100}, {1055, 1392, 100, 0},
    {1056, 1389, 510, 255}, {1057, 1390, 510, 255}, {1058, 1391, 510, 255},
};

int32_t* Field(_tagPhotoIntensityParam& param, int nSlider)
{
    int32_t* const fields[] = {&param.brightness, &param.contrast,     &param.gamma,
                               &param.cyanred,    &param.megentagreen, &param.yellowblue};
    return fields[nSlider];
}

} // namespace

// For example, position 300 on the brightness slider gives parameter 300 - 255 = 45.
int CPhotoEditOperProcessPage::ParamOfPosition(int nSlider, int nPos)
{
    return nPos - kRules[nSlider].nOffset;
}

int CPhotoEditOperProcessPage::PositionOfParam(int nSlider, int nParam)
{
    return nParam + kRules[nSlider].nOffset;
}

CPhotoEditOperProcessPage::CPhotoEditOperProcessPage(QWidget* parent) : CPhotoEditPage(IDD, parent)
{
    auto* pMain = new QHBoxLayout(this);
    auto* pLight = Make(1588, new QGroupBox("Brightness / Contrast", this));
    auto* pColour = Make(1589, new QGroupBox("Color Balance", this));
    auto* pLightGrid = new QGridLayout(pLight);
    auto* pColourGrid = new QGridLayout(pColour);
    const char* const names[] = {"Brightness:", "Contrast:", "Gamma:"};
    const char* const ends[][2] = {{"Cyan", "Red"}, {"Magenta", "Green"}, {"Yellow", "Blue"}};
    for (int i = 0; i < kSliderCount; ++i) {
        m_pSliders[i] = Make(kRules[i].nSliderId, new QSlider(Qt::Horizontal, this));
        m_pSliders[i]->setRange(0, kRules[i].nMax);
        m_pValues[i] = Make(kRules[i].nValueId, new QLineEdit(this));
        m_pValues[i]->setEnabled(false);
        m_pValues[i]->setMaximumWidth(44);
        // Each slider reports its own index, so OnHScroll knows which value box and rule apply.
        connect(m_pSliders[i], &QSlider::valueChanged, this, [this, i](int nPos) { OnHScroll(i, nPos); });
        // Sliders before kCyanRed go to the light group as a label row over a slider row. The rest
        // put the two end labels around the value box, with the slider spanning all three columns
        // below.
        if (i < kCyanRed) {
            pLightGrid->addWidget(Label(1590 + i, names[i]), 2 * i, 0);
            pLightGrid->addWidget(m_pSliders[i], 2 * i + 1, 0);
            pLightGrid->addWidget(m_pValues[i], 2 * i + 1, 1);
        } else {
            const int row = 2 * (i - kCyanRed);
            pColourGrid->addWidget(Label(1593 + 2 * (i - kCyanRed), ends[i - kCyanRed][0]), row, 0);
            pColourGrid->addWidget(m_pValues[i], row, 1, Qt::AlignHCenter);
            pColourGrid->addWidget(Label(1594 + 2 * (i - kCyanRed), ends[i - kCyanRed][1]), row, 2, Qt::AlignRight);
            pColourGrid->addWidget(m_pSliders[i], row + 1, 0, 1, 3);
        }
    }
    m_pExposure = Make(1388, new QCheckBox("Auto Adjust Exposure", this));
    auto* pResetLight = Make(1393, new QPushButton(".", this));
    auto* pResetColour = Make(1394, new QPushButton(".", this));
    for (QPushButton* pReset : {pResetLight, pResetColour}) {
        pReset->setFixedSize(20, 20);
        pReset->setToolTip("Reset");
    }
    // Row 6 lies below the three label/slider row pairs (rows 0..5) in both grids.
    pLightGrid->addWidget(m_pExposure, 6, 0);
    pLightGrid->addWidget(pResetLight, 6, 1);
    pColourGrid->addWidget(pResetColour, 6, 2, Qt::AlignRight);
    pMain->addWidget(pLight, 1);
    pMain->addWidget(pColour, 1);
    connect(pResetLight, &QPushButton::clicked, this, &CPhotoEditOperProcessPage::OnResetBrightness);
    connect(pResetColour, &QPushButton::clicked, this, &CPhotoEditOperProcessPage::OnResetColorBalance);
    connect(m_pExposure, &QCheckBox::clicked, this, &CPhotoEditOperProcessPage::OnAutoExposure);
}

void CPhotoEditOperProcessPage::OnInitDialog()
{
    // Without an image, m_bInitialising stays set, so later store and load calls keep returning
    // early.
    if (!m_pImage)
        return;
    const _tagPhotoIntensityParam* pParam = m_pImage->Get_pPhotoIntensityParam();
    // A missing parameter block counts as defaults. This snapshot is what SetCurrentImage compares
    // against to decide whether the image changed.
    m_remembered = pParam ? *pParam : _tagPhotoIntensityParam();
    ShowPhoto();
    m_pExposure->setChecked(m_pImage->Get_nAutoAdjustLevel() != 0);
    // Cleared last so that the loads above cannot trigger stores.
    m_bInitialising = false;
}

_tagPhotoIntensityParam CPhotoEditOperProcessPage::ReadSliders() const
{
    // Every field is filled from the sliders, so the result reflects only what is shown.
    _tagPhotoIntensityParam param;
    for (int i = 0; i < kSliderCount; ++i)
        *Field(param, i) = ParamOfPosition(i, m_pSliders[i]->value());
    return param;
}

void CPhotoEditOperProcessPage::ShowPhoto()
{
    const _tagPhotoIntensityParam* pStored = m_pImage->Get_pPhotoIntensityParam();
    _tagPhotoIntensityParam param = pStored ? *pStored : _tagPhotoIntensityParam();
    for (int i = 0; i < kSliderCount; ++i) {
        // Blocks valueChanged, so setting positions does not call OnHScroll and write the values
        // straight back.
        const QSignalBlocker quiet(m_pSliders[i]);
        m_pSliders[i]->setValue(PositionOfParam(i, *Field(param, i)));
        m_pValues[i]->setText(QString::number(*Field(param, i)));
    }
}

// With bStore true, writes the slider values to the image, but skips the write when all sliders
// sit at defaults. With false, reloads the sliders and the exposure box from the image.
void CPhotoEditOperProcessPage::ExchangePhoto(bool bStore)
{
    if (m_bInitialising || !m_pImage)
        return;
    if (bStore) {
        const _tagPhotoIntensityParam param = ReadSliders();
        if (!param.IsDefaultValue())
            m_pImage->Set_pPhotoIntensityParam(&param);
        return;
    }
    ShowPhoto();
    m_pExposure->setChecked(m_pImage->Get_nAutoAdjustLevel() != 0);
}

// Unlike ExchangePhoto, a store here writes even default values, so moving a slider back to zero
// overwrites an earlier change with defaults.
void CPhotoEditOperProcessPage::StoreIntensity(bool bStore)
{
    if (m_bInitialising || !m_pImage)
        return;
    if (bStore) {
        const _tagPhotoIntensityParam param = ReadSliders();
        m_pImage->Set_pPhotoIntensityParam(&param);
    } else {
        ShowPhoto();
    }
}

void CPhotoEditOperProcessPage::SetCurrentImage(CDVDImage* pImage)
{
    // Saves the outgoing image's sliders before the pointer changes.
    ExchangePhoto(true);
    // A changed image gets a new cookie, and the window is asked to redraw the photo list.
    if (m_pImage && !m_remembered.IsEqual(m_pImage->Get_pPhotoIntensityParam())) {
        m_pImage->UpdateCookie();
        if (parentWidget())
            ui::SendMessage(window(), WM_REDRAW_PHOTO_LIST, 0, 0);
    }
    m_pImage = pImage;
    if (pImage) {
        const _tagPhotoIntensityParam* pParam = pImage->Get_pPhotoIntensityParam();
        // Snapshot of the incoming image's values, used for the next comparison.
        m_remembered = pParam ? *pParam : _tagPhotoIntensityParam();
    }
    // With a null image this returns at once, leaving the sliders as they were.
    ExchangePhoto(false);
}

void CPhotoEditOperProcessPage::TellCanvas()
{
    // The canvas receives only the image pointer in lParam; it reads the parameters that were just
    // stored on that image.
    if (m_pCanvas)
        ui::SendMessage(m_pCanvas, CPhotoEditCanvas::WM_APPLY_INTENSITY, 0, reinterpret_cast<LPARAM>(m_pImage));
}

void CPhotoEditOperProcessPage::OnHScroll(int nSlider, int nPos)
{
    m_pValues[nSlider]->setText(QString::number(ParamOfPosition(nSlider, nPos)));
    // Order matters: the image must hold the new values before the canvas is told.
    StoreIntensity(true);
    TellCanvas();
}

// With true, resets brightness, contrast and gamma; with false, resets the colour-balance sliders.
void CPhotoEditOperProcessPage::ResetGroup(bool bBrightnessGroup)
{
    if (!m_pImage)
        return;
    // The other group keeps what its sliders show.
    _tagPhotoIntensityParam shown = ReadSliders();
    // Default-constructed, so the fields not copied below end at their defaults.
    _tagPhotoIntensityParam param;
    for (int i = 0; i < kSliderCount; ++i)
        if ((i < kCyanRed) != bBrightnessGroup)
            *Field(param, i) = *Field(shown, i);
    m_pImage->Set_pPhotoIntensityParam(&param);
    // Reloads the sliders and value boxes from what was just stored.
    StoreIntensity(false);
    TellCanvas();
}

void CPhotoEditOperProcessPage::OnResetBrightness()
{
    ResetGroup(true);
}

void CPhotoEditOperProcessPage::OnResetColorBalance()
{
    ResetGroup(false);
}

void CPhotoEditOperProcessPage::OnAutoExposure()
{
    // The canvas does the toggle. The check box is then set from the image's level rather than
    // left at its own click state.
    if (!m_pCanvas)
        return;
    m_pCanvas->ToggleAutoExposure();
    if (m_pImage)
        m_pExposure->setChecked(m_pImage->Get_nAutoAdjustLevel() != 0);
    // Runs only when the page has a parent; a top-level page has no owning window to redraw.
    if (parentWidget())
        ui::PostMessage(window(), WM_REDRAW_PHOTO_LIST, 0, 0);
}
