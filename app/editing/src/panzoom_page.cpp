/*
 * Builds and runs the pan-and-zoom tab of the photo editor: an Album/Custom radio pair, a disabled
 * checkbox mirroring the album's auto flag, and a preset combo enabled only in Custom mode. The
 * current photo's pan-zoom value is read into these controls and written back when the photo
 * changes: -1 follows the album, -2 marks saved custom parameters, and other values pick a preset.
 * When a custom page is linked, it is told to enable or disable custom editing and to load presets
 * or saved parameters as the controls change. ExchangePhoto does nothing while m_bInitialising is
 * set, and OnInitDialog clears it.
 */
#include "editing/panzoom_page.h"

#include "editing/custom_panzoom_page.h"
#include "fadrix/panzoom.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CPhotoEditOperPanZoomPage::CPhotoEditOperPanZoomPage(QWidget* parent) : CPhotoEditPage(IDD, parent)
{
    auto* pGrid = new QGridLayout(this);
    auto* pGroup = Make(1586, new QGroupBox("Pan && Zoom Setting", this));
    m_pAlbumMode = Make(1387, new QRadioButton("Album", pGroup));
    m_pCustomMode = Make(1388, new QRadioButton("Custom", pGroup));
    auto* pModes = new QButtonGroup(this);
    pModes->addButton(m_pAlbumMode, kModeAlbum);
    pModes->addButton(m_pCustomMode, kModeCustom);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(m_pAlbumMode);
    pGroupLayout->addWidget(m_pCustomMode);
    pGrid->addWidget(pGroup, 0, 0, 2, 1);
    m_pAuto = Make(1386, new QCheckBox("Auto Pan && Zoom for all photos of the album", this));
    // Read-only mirror of the album's setting; OnInitDialog and ExchangePhoto set its check state.
    m_pAuto->setEnabled(false);
    pGrid->addWidget(m_pAuto, 0, 1, 1, 2);
    pGrid->addWidget(Label(1587, "Preset:"), 1, 1);
    m_pPresets = Make(1243, new QComboBox(this));
    pGrid->addWidget(m_pPresets, 1, 2);
    // The empty last column and row take the spare space, so the controls stay packed at the top
    // left.
    pGrid->setColumnStretch(3, 1);
    pGrid->setRowStretch(2, 1);
    connect(m_pAlbumMode, &QRadioButton::clicked, this, &CPhotoEditOperPanZoomPage::OnAlbum);
    connect(m_pCustomMode, &QRadioButton::clicked, this, &CPhotoEditOperPanZoomPage::OnCustom);
    connect(m_pPresets, &QComboBox::activated, this, &CPhotoEditOperPanZoomPage::OnPresetChange);
}

int CPhotoEditOperPanZoomPage::GetMode() const
{
    // Gives -1 when neither button is checked, which every caller treats as not custom.
    return m_pCustomMode->isChecked() ? kModeCustom : m_pAlbumMode->isChecked() ? kModeAlbum : -1;
}

int CPhotoEditOperPanZoomPage::GetPreset() const
{
    return m_pPresets->currentIndex();
}

void CPhotoEditOperPanZoomPage::ShowMode(int nMode, int nPreset)
{
    (nMode == kModeCustom ? m_pCustomMode : m_pAlbumMode)->setChecked(true);
    // A negative preset leaves the combo's index as it is.
    if (nPreset >= 0) {
        // Keeps setCurrentIndex from emitting the combo's signals while the page sets it.
        const QSignalBlocker quiet(m_pPresets);
        m_pPresets->setCurrentIndex(nPreset);
    }
}

void CPhotoEditOperPanZoomPage::OnInitDialog()
{
    // Without a photo the combo stays empty and m_bInitialising is left alone, so ExchangePhoto
    // keeps returning early.
    if (!m_pImage)
        return;
    if (m_pAlbum)
        m_pAuto->setChecked(m_pAlbum->Get_bAutoPanZoom() != 0);
    {
        const QSignalBlocker quiet(m_pPresets);
        m_pPresets->clear();
        for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
            m_pPresets->addItem(QString::fromUtf8(CPanZoomEx::GetPanZoomType_Preset(i)->szName));
    }
    const int nValue = m_pImage->Get_nPanZoom();
    // Example: a stored -1 shows Album with preset 0, 3 shows Custom with preset 3, and -2 shows
    // Custom with preset 0.
    ShowMode(nValue == -1 ? kModeAlbum : kModeCustom, nValue < 0 ? 0 : nValue);
    // Cleared only after the controls show the photo, so a later store step never writes back a
    // half-built state.
    m_bInitialising = false;
    EnablePresetCombo();
}

void CPhotoEditOperPanZoomPage::SetCurrentImage(CDVDImage* pImage)
{
    // The outgoing photo is stored before the pointer changes, then the new one is loaded; a null
    // pImage makes the load step return early.
    ExchangePhoto(true);
    m_pImage = pImage;
    ExchangePhoto(false);
}

void CPhotoEditOperPanZoomPage::ExchangePhoto(bool bStore)
{
    if (m_bInitialising || !m_pImage)
        return;
    if (bStore) {
        // Without an album there is no album setting to follow, so the custom parameters are
        // stored even in Album mode.
        if (GetMode() == kModeCustom || !m_pAlbum) {
            _tagPhotoPanZoomSaveParam stored;
            // With no custom page linked, index 0 and an untouched parameter block are stored.
            int nIndex = 0;
            if (m_pCustomPage)
                m_pCustomPage->SaveToParam(nIndex, stored);
            m_pImage->Set_nPanZoom(nIndex, &stored);
        } else {
            m_pImage->Set_nPanZoom(-1, nullptr);
        }
        return;
    }
    if (m_pAlbum)
        m_pAuto->setChecked(m_pAlbum->Get_bAutoPanZoom() != 0);
    const int nValue = m_pImage->Get_nPanZoom();
    if (nValue == -1) {
        ShowMode(kModeAlbum, 0);
        if (m_pCustomPage) {
            m_pCustomPage->EnableCustom(0);
            m_pCustomPage->LoadPreset(0);
        }
    } else if (nValue != -2) {
        // The modulo keeps a stored number inside the preset table: with 10 presets, a stored 13
        // shows preset 3.
        const int nPreset = nValue % CPanZoomEx::GetPanZoomType_PresetCount();
        ShowMode(kModeCustom, nPreset);
        if (m_pCustomPage) {
            m_pCustomPage->EnableCustom(1);
            m_pCustomPage->LoadPreset(nPreset);
        }
    } else {
        // Saved custom parameters have no preset, so the combo keeps its index and only the
        // parameters are loaded.
        ShowMode(kModeCustom, -1);
        if (m_pCustomPage && m_pImage->Get_pPhotoPanZoomSaveParam()) {
            m_pCustomPage->EnableCustom(1);
            m_pCustomPage->LoadFromParam(m_pImage->Get_pPhotoPanZoomSaveParam(), 1, 1);
        }
    }
    EnablePresetCombo();
}

int CPhotoEditOperPanZoomPage::SwitchToCustom()
{
    if (GetMode() != kModeCustom) {
        m_pCustomMode->setChecked(true);
        // setChecked does not emit clicked, so the Custom handler is called directly.
        OnCustom();
    }
    return 1;
}

void CPhotoEditOperPanZoomPage::EnablePresetCombo()
{
    m_pPresets->setEnabled(GetMode() == kModeCustom);
}

void CPhotoEditOperPanZoomPage::OnAlbum()
{
    EnablePresetCombo();
    if (m_pCustomPage)
        m_pCustomPage->EnableCustom(0);
}

void CPhotoEditOperPanZoomPage::OnCustom()
{
    EnablePresetCombo();
    if (m_pCustomPage)
        m_pCustomPage->EnableCustom(1);
}

void CPhotoEditOperPanZoomPage::OnPresetChange()
{
    if (m_pCustomPage)
        m_pCustomPage->LoadPreset(GetPreset());
}
