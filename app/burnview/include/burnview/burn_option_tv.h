// The TV options page: PAL or NTSC, cropping, aspect correction, anti-flicker and photo scaling. In the
// burn view it edits the project (changes that alter the pictures mark every album for encoding); in
// the Options dialog it edits a record its host gives and reads back.
#pragma once

#include "burnview/option_page.h"

#include "korrin/dvd_project.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

class CBurnOptionTV : public COptionPage {
public:
    static constexpr int IDD = 157;
    enum class Mode { Project, Record };

    explicit CBurnOptionTV(Mode eMode, QWidget* pParent = nullptr);
    ~CBurnOptionTV() override;

    void LoadFromProject();
    void StoreToProject();
    // Record mode: the values shown, and the controls read back.
    void SetTVOptions(const _TV_OPTIONS_DATA& options);
    void GetTVOptions(_TV_OPTIONS_DATA& options);
    // The previews that redraw after an aspect change (2260 is posted to each that exists).
    void SetPreviews(QWidget* pSlideshowPreview, QWidget* pMenuPreview);

protected:
    void LoadValues() override { LoadFromProject(); }
    void StoreValues() override { StoreToProject(); }
    LRESULT OnMessage(CMessage& message) override;

private:
    void Show(const _TV_OPTIONS_DATA& options);
    _TV_OPTIONS_DATA Read() const;
    void ShowStandardHint();
    void ShowCropLabel();
    void OnCropChanged();
    void OnAspectChanged(int nIndex);
    void OnPhotoScaleChanged(int nIndex);

    const Mode m_eMode;
    _TV_OPTIONS_DATA m_record;
    QRadioButton* m_pPal;
    QRadioButton* m_pNtsc;
    QLabel* m_pStandardHint;
    QCheckBox* m_pCrop;
    QSlider* m_pCropSlider;
    QLabel* m_pCropLabel;
    QComboBox* m_pAspect;
    QCheckBox* m_pAntiFlicker;
    QComboBox* m_pPhotoScale;
    QPointer<QWidget> m_pSlideshowPreview;
    QPointer<QWidget> m_pMenuPreview;
};
