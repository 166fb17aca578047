// "Photo Options": one photo's sound annotation, its own durations and its pan/zoom preset. What the
// user edits is kept in the dialog (the annotation as a working copy) and stored into the photo on OK.
#pragma once

#include <QDialog>
#include <QImage>

#include <memory>
#include <string>

class CDVDImage;
class CDurationGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct _AUDIO_SOURCE;

class CPhotoOptionsDlg : public QDialog {
public:
    static constexpr int IDD = 318;
    CPhotoOptionsDlg(CDVDImage* pImage, QWidget* parent);
    ~CPhotoOptionsDlg() override;

    void accept() override;

    // The working annotation becomes the file, whole; an empty path drops it.
    void SetAnnotationFile(const std::string& strPath);
    void OnEnableAnnotation();
    void OnSameAsAnnotation();
    // Runs the sound recorder and takes its last recording as the annotation.
    void OnRecord();
    // A recorded file becomes the annotation only when it holds sound after its WAV header; false when
    // it does not (the annotation stays as it was).
    bool TakeRecordedFile(const std::string& strPath);
    // Trims the working annotation in the trim dialog; what it sets is kept on its OK.
    void OnTrim();
    const _AUDIO_SOURCE* WorkingAnnotation() const { return m_pAnnotation.get(); }

    QCheckBox* m_pEnableAnnotation;
    QLineEdit* m_pAnnotationPath;
    QLabel* m_pAnnotationLength;
    QPushButton* m_pSameAsAnnotation;
    CDurationGroup* m_pDurations;
    QRadioButton* m_pAlbumPanZoom;
    QRadioButton* m_pPresetPanZoom;
    QComboBox* m_pPreset;

private:
    void ShowPhoto();
    void StorePhoto();
    void UpdateControlStates();
    // The pan/zoom radios; the duration radios are the duration group's.
    void OnModeChange();
    void OnBrowse();

    CDVDImage* m_pImage;
    std::unique_ptr<_AUDIO_SOURCE> m_pAnnotation;
    QWidget* m_pAnnotationControls;
    QImage m_hintBitmap; // the skin's header picture; null without a skin
};
