// The pan and zoom tab of the photo editor: the photo follows the album's pan/zoom setting, or has its
// own motion started from one of the presets. The custom pan/zoom page, shown in the canvas' place,
// edits the motion; this page stores it into the photo.
#pragma once

#include "editing/photo_edit_page.h"

class CDVDAlbumImage;
class CDVDImage;
class CPhotoEditOperCustomPanZoomPage;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CPhotoEditOperPanZoomPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 303;
    enum { kModeAlbum = 0, kModeCustom = 1 };

    explicit CPhotoEditOperPanZoomPage(QWidget* parent = nullptr);
    void SetAlbum(CDVDAlbumImage* pAlbum) { m_pAlbum = pAlbum; }
    void SetCustomPage(CPhotoEditOperCustomPanZoomPage* pPage) { m_pCustomPage = pPage; }
    // Inert until it has run with a photo.
    void OnInitDialog();
    // Stores the page into the old photo, then shows the new one.
    void SetCurrentImage(CDVDImage* pImage);
    // The custom page's Paste makes the photo custom. Returns 1.
    int SwitchToCustom();
    int GetMode() const;
    int GetPreset() const;
    void OnAlbum();
    void OnCustom();
    void OnPresetChange();

private:
    void ExchangePhoto(bool bStore);
    void EnablePresetCombo();
    void ShowMode(int nMode, int nPreset);

    QCheckBox* m_pAuto;
    QComboBox* m_pPresets;
    QRadioButton* m_pAlbumMode;
    QRadioButton* m_pCustomMode;
    CDVDImage* m_pImage = nullptr;
    CDVDAlbumImage* m_pAlbum = nullptr;
    CPhotoEditOperCustomPanZoomPage* m_pCustomPage = nullptr;
    bool m_bInitialising = true;
};
