// The editor of a photo's own pan/zoom motion, shown in the canvas' place on the pan and zoom tab: a
// starting and an ending position (pan X and Y in percent, zoom in percent, rotation in degrees), each
// with a draggable preview, numeric edits, sliders for zoom and rotation, and a reset; both positions
// copy and paste through the program's pan/zoom clipboard.
#pragma once

#include "core/messages.h"
#include "editing/photo_edit_page.h"
#include "editing/skin_bar_lease.h"
#include "fadrix/panzoom_param.h"
#include "korrin/photo_params.h"

class CCoolButtonBar;
class CDoubleSpinButton;
class CDVDImage;
class CPanZoomPreviewStatic;
class CPhotoEditOperPanZoomPage;
class CxImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CPhotoEditOperCustomPanZoomPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 374;
    // From the start and the end reset bars (the skin's two "photo_edit_reset_button" bars).
    static constexpr UINT WM_RESET_START = 5738;
    static constexpr UINT WM_RESET_END = 5739;
    enum { kStart = 0, kEnd = 1 };
    // The position's fields, as the edits are indexed.
    enum Field { kPanX, kPanY, kZoom, kRotate, kFieldCount };

    CPhotoEditOperCustomPanZoomPage(CxImage* pEditorPicture, CDVDImage** ppImage, QWidget* parent = nullptr);
    void SetPanZoomPage(CPhotoEditOperPanZoomPage* pPage) { m_pPanZoomPage = pPage; }
    void OnInitDialog();

    int EnableCustom(int bEnable);
    int LoadPreset(int nPreset);
    int LoadFromParam(const _tagPhotoPanZoomSaveParam* pStored, int bStart, int bEnd);
    // The two positions in stored form, and the index of the preset equal to them (-2 for none).
    void SaveToParam(int& nIndex, _tagPhotoPanZoomSaveParam& stored);
    int RefreshPreviews();
    int ReloadPreviews();

    void OnResetStart();
    void OnResetEnd();
    void OnCopyPosition();
    void OnPastePosition();

    CPanZoomPreviewStatic* GetPreview(int nWhich) const { return m_pPreviews[nWhich]; }
    QLineEdit* GetEdit(int nWhich, Field field) const { return m_pEdits[nWhich][field]; }
    QSlider* GetRotateSlider(int nWhich) const { return m_pRotateSliders[nWhich]; }
    CCoolButtonBar* GetResetBar(int nWhich) const { return m_pReset[nWhich]; }

protected:
    bool event(QEvent* event) override;

private:
    // The start preview's position as the motion's beginning, the end preview's as its end.
    _tagPanZoomWorkParamEx GetMotion() const;
    // Writes a position into both the begin and the end fields of a preview's work parameters.
    void ShowPosition(int nWhich, double dX, double dY, double dZoom, double dRotate);
    // The edits of a position take the preview's values, without re-rendering.
    void LoadSpins(int nWhich);
    // The edits' change notices: the typed value, clamped to its range after a warning and rounded to
    // hundredths, goes into the position.
    void OnPanChange(int nWhich, Field field);
    void OnZoomChange(int nWhich);
    void OnRotateChange(int nWhich);
    void StoreTypedValue(int nWhich, Field field);
    // A slider moved: its spin takes the value, and the edit's notice stores it.
    void OnHScroll(int nWhich, bool bZoom, int nPos);
    void OnPreviewDragged(int nWhich);

    CDVDImage** m_ppImage;
    CPhotoEditOperPanZoomPage* m_pPanZoomPage = nullptr;
    QLabel* m_pHint;
    CPanZoomPreviewStatic* m_pPreviews[2];
    QLineEdit* m_pEdits[2][kFieldCount];
    CDoubleSpinButton* m_pSpins[2][kFieldCount];
    QSlider* m_pZoomSliders[2];
    QSlider* m_pRotateSliders[2];
    CSkinBarLease m_skinBars{this};
    CCoolButtonBar* m_pReset[2];
    QPushButton* m_pPaste;
    bool m_bSetFromPreview = false;
    bool m_bSetFromSlider = false;
    bool m_bLoading = false;
};
