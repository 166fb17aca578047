// The durations and transition tab of the photo editor: the photo follows the album's durations or has
// its own, and the transition leading into it is chosen from the transition list, with a preview.
#pragma once

#include "editing/photo_edit_page.h"
#include "korrin/win_types.h"

class CDoubleSpinButton;
class CDVDAlbumImage;
class CDVDImage;
class CTransitionPreview;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CPhotoEditOperDurationPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 302;
    enum { kModeAlbum = 0, kModeCustom = 1 };

    explicit CPhotoEditOperDurationPage(QWidget* parent = nullptr);
    void SetAlbum(CDVDAlbumImage* pAlbum) { m_pAlbum = pAlbum; }
    // Stores the page into the old photo, then shows the new one; null only stores.
    void SetCurrentImage(CDVDImage* pImage);
    void OnInitDialog();
    void EnableCustomControls();

private:
    void ExchangePhoto(bool bStore);
    void OnDurationChanged();
    void OnPreview();
    int GetMode() const;

    CDVDImage* m_pImage = nullptr;
    CDVDAlbumImage* m_pAlbum = nullptr;
    QRadioButton* m_pAlbumMode;
    QRadioButton* m_pCustomMode;
    QLineEdit* m_pTransEdit;
    CDoubleSpinButton* m_pTransSpin;
    QLineEdit* m_pPhotoEdit;
    CDoubleSpinButton* m_pPhotoSpin;
    QLineEdit* m_pAlbumTrans;
    QLineEdit* m_pAlbumPhoto;
    QComboBox* m_pTransitions;
    COLORREF m_clrBackground = 0;
    CTransitionPreview* m_pPreview;
    bool m_bInitialising = true;
};
