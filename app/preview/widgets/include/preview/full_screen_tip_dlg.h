// The one-time tip before the full-screen display: it is not the slideshow preview. Its check box
// switches the tip off for good (setting "HideFullScreenPreviewMessage" of the "Settings" section).
#pragma once

#include <QDialog>

class QCheckBox;

class CFullScreenTipDlg : public QDialog {
public:
    static constexpr int IDD = 291;
    enum { IDC_DONT_SHOW = 1344, IDC_TIPS = 1518, IDC_TIP1 = 1519, IDC_TIP2 = 1520, IDC_TIP3 = 1521 };

    explicit CFullScreenTipDlg(QWidget* parent = nullptr);

    // OK stores the check box into the setting and saves it; Cancel stores nothing.
    void accept() override;
    QCheckBox* GetCheckBox() const { return m_pDontShow; }

private:
    QCheckBox* m_pDontShow;
};
