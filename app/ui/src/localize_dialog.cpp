/*
 * Replaces the texts of a dialog and its controls with the entries of the current language file.
 * Each child widget with a nonzero control id is looked up by dialog id and control id, and a
 * non-empty entry goes to the widget in the way its kind takes text. Lists and combo boxes get the
 * entry split into items, with the current selection kept where it still exists. Widgets of other
 * kinds, and ids without an entry, keep their design-time text.
 */
#include "ui/localize_dialog.h"

#include "ui/ctrl_id.h"

#include "shellcore/localization.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWidget>

namespace {

QStringList ItemsOf(const std::string& text)
{
    QStringList items;
    for (const std::string& item : ParseLangItemList(text))
        items.append(QString::fromStdString(item));
    return items;
}

// The list takes the entry's items; the selected index stays selected when the new list has it. Nothing
// is reported: the selection did not change for the user.
void RefillList(QListWidget* pList, const QStringList& items)
{
    const QSignalBlocker quiet(pList);
    const int nSelected = pList->currentRow();
    pList->clear();
    pList->addItems(items);
    if (nSelected != -1 && nSelected < pList->count())
        pList->setCurrentRow(nSelected);
}

// The selection survives only if the old index is still in range, and otherwise the box is left
// with none. Signals are blocked, so no change is reported.
void RefillCombo(QComboBox* pCombo, const QStringList& items, const QString& rawText)
{
    const QSignalBlocker quiet(pCombo);
    const int nSelected = pCombo->currentIndex();
    pCombo->clear();
    pCombo->addItems(items);
    pCombo->setCurrentIndex(nSelected != -1 && nSelected < pCombo->count() ? nSelected : -1);
    // The entry is also the combo box's own text, which only an editable one shows.
    if (pCombo->isEditable())
        pCombo->setEditText(rawText);
}

// Kinds are tried in this order, and the first that matches takes the text.
void Localize(QWidget* pChild, const std::string& entry)
{
    const QString text = QString::fromStdString(entry);
    if (auto* pButton = qobject_cast<QAbstractButton*>(pChild))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(pChild))
        pLabel->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pChild))
        pGroup->setTitle(text);
    else if (auto* pList = qobject_cast<QListWidget*>(pChild))
        RefillList(pList, ItemsOf(entry));
    else if (auto* pCombo = qobject_cast<QComboBox*>(pChild))
        RefillCombo(pCombo, ItemsOf(entry), text);
    else if (auto* pLine = qobject_cast<QLineEdit*>(pChild))
        pLine->setText(text);
    else if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pChild))
        pPlain->setPlainText(text);
    else if (auto* pEdit = qobject_cast<QTextEdit*>(pChild))
        pEdit->setPlainText(text);
}

} // namespace

void LocalizeDialog(QWidget* pDialog, int nDialogID)
{
    const CLanguageFile file(GetLanguageFilePath());
    // findChildren searches the whole tree, so controls inside group boxes and other containers
    // are localised too.
    for (QWidget* pChild : pDialog->findChildren<QWidget*>()) {
        const int nID = ui::GetCtrlId(pChild);
        if (nID == 0)
            continue;
        if (const std::string text = file.GetControlText(nDialogID, nID); !text.empty())
            Localize(pChild, text);
    }
    // An empty title entry leaves the window title as it was.
    if (const std::string title = file.GetDialogTitle(nDialogID); !title.empty())
        pDialog->setWindowTitle(QString::fromStdString(title));
}
