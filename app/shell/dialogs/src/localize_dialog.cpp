
/*
 * Replaces the texts of a dialog's controls, and its title, with those a language file gives for
 * the dialog's id. Each descendant widget with a nonzero control id is looked up by the pair
 * (dialog id, control id). A text that is found is applied according to the widget's kind. An
 * empty text leaves the control as it was.
 */
#include "shelldialogs/localize_dialog.h"
#include "shellcore/localization.h"
#include "ui/ctrl_id.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <string>
#include <vector>

namespace {

// The language file keeps a list's entries in one string. ParseLangItemList splits it, and each
// part becomes one item, in order.
QStringList ToItems(const std::string& strValue)
{
    QStringList items;
    for (const std::string& item : ParseLangItemList(strValue))
        items.append(QString::fromStdString(item));
    return items;
}

void ApplyText(QWidget* pControl, const std::string& strValue)
{
    const QString text = QString::fromStdString(strValue);
    // Widgets of any kind not tested below get no text.
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
        pButton->setText(text);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
        pLabel->setText(text);
    } else if (auto* pGroup = qobject_cast<QGroupBox*>(pControl)) {
        pGroup->setTitle(text);
    } else if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
        // Refilling a list is no choice of the user's.
        const QSignalBlocker block(pList);
        // The current row is kept by position, not by text: if row 2 was current before, row 2 of
        // the new items is made current.
        const int nSelected = pList->currentRow();
        pList->clear();
        pList->addItems(ToItems(strValue));
        if (nSelected != -1)
            pList->setCurrentRow(nSelected);
    } else if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
        const QSignalBlocker block(pCombo);
        const int nSelected = pCombo->currentIndex();
        pCombo->clear();
        pCombo->addItems(ToItems(strValue));
        if (nSelected != -1)
            pCombo->setCurrentIndex(nSelected);
        // An editable box shows the entry itself, as its window text.
        if (pCombo->isEditable())
            pCombo->setEditText(text);
    }
}

} // namespace

void LocalizeDialog(QWidget* pDialog, int nDialogId)
{
    // Reads the language file at GetLanguageFilePath anew on every call.
    LocalizeDialog(pDialog, nDialogId, CLanguageFile(GetLanguageFilePath()));
}

void LocalizeDialog(QWidget* pDialog, int nDialogId, const CLanguageFile& language)
{
    // findChildren searches all descendants, so controls inside group boxes or nested widgets are
    // found too.
    for (QWidget* pControl : pDialog->findChildren<QWidget*>()) {
        const int nCtrlId = ui::GetCtrlId(pControl);
        if (nCtrlId == 0)
            continue;
        const std::string strText = language.GetControlText(nDialogId, nCtrlId);
        if (!strText.empty())
            ApplyText(pControl, strText);
    }
    const std::string strTitle = language.GetDialogTitle(nDialogId);
    if (!strTitle.empty())
        pDialog->setWindowTitle(QString::fromStdString(strTitle));
}
