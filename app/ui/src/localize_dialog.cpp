#include "ui/localize_dialog.h"

#include "ui/ctrl_id.h"

#include "shellcore/localization.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

void LocalizeDialog(QWidget* pDialog, int nDialogID)
{
    const CLanguageFile file(GetLanguageFilePath());
    if (const std::string title = file.GetDialogTitle(nDialogID); !title.empty())
        pDialog->setWindowTitle(QString::fromStdString(title));
    for (QWidget* pChild : pDialog->findChildren<QWidget*>()) {
        const int nID = ui::GetCtrlId(pChild);
        if (nID == 0)
            continue;
        const std::string text = file.GetControlText(nDialogID, nID);
        if (text.empty())
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pChild))
            pButton->setText(QString::fromStdString(text));
        else if (auto* pLabel = qobject_cast<QLabel*>(pChild))
            pLabel->setText(QString::fromStdString(text));
        else if (auto* pGroup = qobject_cast<QGroupBox*>(pChild))
            pGroup->setTitle(QString::fromStdString(text));
    }
}
