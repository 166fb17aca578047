// The disc file-system page: volume label, publisher and copyright text, Joliet names, and whether the
// original pictures and the extra files go on the disc too.
#pragma once

#include "burnview/option_page.h"

class IViewShell;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CBurnOptUDF : public COptionPage {
public:
    static constexpr int IDD = 156;
    static constexpr int kMaxVolumeLabel = 32;
    static constexpr int kMaxPublisher = 128;
    static constexpr int kMaxCopyright = 37;

    CBurnOptUDF(IViewShell& shell, QWidget* pParent = nullptr);

    void LoadFromProject();
    void StoreToProject();

protected:
    void LoadValues() override { LoadFromProject(); }
    void StoreValues() override { StoreToProject(); }

private:
    void OnSaveFilesClicked();
    void OnAddExtraFiles();

    IViewShell& m_shell;
    QLineEdit* m_pVolumeLabel;
    QLineEdit* m_pPublisher;
    QLineEdit* m_pCopyright;
    QCheckBox* m_pJoliet;
    QCheckBox* m_pSaveOriginals;
    QCheckBox* m_pSaveExtras;
    QPushButton* m_pAddExtras;
};
