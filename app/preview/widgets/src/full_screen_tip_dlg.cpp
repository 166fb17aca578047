/*
 * Builds a modal tip dialog for the full-screen photo display: three wrapped paragraphs, a
 * do-not-show-again check box, and OK and Cancel. The check box starts from the stored setting.
 * Only OK writes the check box back to the setting and saves it, so Cancel leaves the setting as
 * it was.
 */
#include "preview/full_screen_tip_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFullScreenTipDlg::CFullScreenTipDlg(QWidget* parent) : QDialog(parent)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle(QStringLiteral("Message"));
    auto* pTips = new QGroupBox(QStringLiteral("Tips:"), this);
    ui::SetCtrlId(pTips, IDC_TIPS);
    auto* pTipLayout = new QVBoxLayout(pTips);
    const struct {
        int nId;
        const char* pszText;
    } tips[] = {
        {IDC_TIP1, "The \"Display photos with full screen\" option is to provide an easy access to all photos in "
                   "the selected photo album from the currently selected photo. "},
        {IDC_TIP2, "This option is not a preview of the slideshow and there are no transition effects with this "
                   "option. "},
        {IDC_TIP3, "Please use the \"Album Preview\" tab to preview the selected slideshow. In this small window, "
                   "there will be transition effects. The burned CD or DVD disc will include the transition effects "
                   "if you select SVCD or DVD as the output disc format."},
    };
    // Each paragraph wraps and carries its own control id, so LocalizeDialog can replace its text.
    for (const auto& tip : tips) {
        auto* pLabel = new QLabel(QString::fromUtf8(tip.pszText), pTips);
        pLabel->setWordWrap(true);
        ui::SetCtrlId(pLabel, tip.nId);
        pTipLayout->addWidget(pLabel);
    }
    m_pDontShow = new QCheckBox(QStringLiteral("Do not show this dialog next time"), this);
    ui::SetCtrlId(m_pDontShow, IDC_DONT_SHOW);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK and Cancel get ids 1 and 2.
    ui::SetCtrlId(pButtons->button(QDialogButtonBox::Ok), 1);
    ui::SetCtrlId(pButtons->button(QDialogButtonBox::Cancel), 2);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CFullScreenTipDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CFullScreenTipDlg::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTips);
    pLayout->addWidget(m_pDontShow);
    pLayout->addWidget(pButtons);
    // The dialog is localised before it is measured, so the fixed height fits the translated text.
    LocalizeDialog(this, IDD);
    // The wrapped paragraphs need more height at this width than their one-line hints tell: the dialog
    // takes the height their wrapping needs, so that none is squeezed onto another.
    constexpr int kWidth = 420;
    setFixedSize(kWidth, heightForWidth(kWidth));
    // Any nonzero stored value shows as checked.
    m_pDontShow->setChecked(GetAppSettings().m_window.m_bHideFullScreenPreviewMessage != 0);
}

void CFullScreenTipDlg::accept()
{
    // The dialog closes as accepted first; the choice is then written and saved.
    QDialog::accept();
    CWindowSettings& window = GetAppSettings().m_window;
    window.m_bHideFullScreenPreviewMessage = m_pDontShow->isChecked() ? 1 : 0;
    window.SaveHideFullScreenPreviewMessage();
}
