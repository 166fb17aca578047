// "Transition Options": the durations of one photo (as in Photo Options) and the transition that leads
// into it, with a preview of the chosen transition. Stored into the photo on OK.
#pragma once

#include "cximage/dib.h"

#include <QDialog>
#include <QImage>

class CDVDImage;
class CDurationGroup;
class CTransitionPreview;
class QComboBox;

class CTransitionOptionsDlg : public QDialog {
public:
    static constexpr int IDD = 319;
    CTransitionOptionsDlg(CDVDImage* pImage, QWidget* parent);

    void accept() override;
    void OnPreview();

    CDurationGroup* m_pDurations;
    QComboBox* m_pTransition;
    CTransitionPreview* m_pPreview;

private:
    void ShowPhoto();

    CDVDImage* m_pImage;
    COLORREF m_clrPreviewBack = 0;
    QImage m_hintBitmap; // the skin's header picture; null without a skin
};
