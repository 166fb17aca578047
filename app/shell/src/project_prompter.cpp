/*
 * Wraps Qt message boxes and file dialogs in the yes/no/cancel, open, save-as and error prompts a
 * project needs. QtFileFilter turns pipe-separated filter strings into Qt's filter syntax.
 */
#include "shell/project_prompter.h"

#include "shellcore/product.h"

#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

// Any answer other than Yes or No, such as closing the box, counts as cancel.
int CDialogProjectPrompter::AskYesNoCancel(QWidget* pParent, const std::string& strText)
{
    switch (QMessageBox::question(pParent, kProductName, QString::fromStdString(strText),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

bool CDialogProjectPrompter::PromptOpenPath(QWidget* pParent, const std::string& strFilter, std::string& strPath)
{
    // strPath is overwritten even on cancel, when it becomes empty and the function returns false.
    const QString path = QFileDialog::getOpenFileName(pParent, {}, {}, QString::fromStdString(QtFileFilter(strFilter)));
    strPath = path.toStdString();
    return !path.isEmpty();
}

bool CDialogProjectPrompter::PromptSaveAsPath(QWidget* pParent, const std::string& strFilter, const std::string& strExt,
                                              std::string& strPath)
{
    QFileDialog dialog(pParent, {}, {}, QString::fromStdString(QtFileFilter(strFilter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix is appended when the typed file name has none.
    dialog.setDefaultSuffix(QString::fromStdString(strExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    strPath = dialog.selectedFiles().front().toStdString();
    return true;
}

void CDialogProjectPrompter::ShowError(QWidget* pParent, const std::string& strText)
{
    QMessageBox::critical(pParent, kProductName, QString::fromStdString(strText));
}

std::string QtFileFilter(const std::string& strFilter)
{
    std::string result;
    size_t nAt = 0;
    while (nAt < strFilter.size()) {
        const size_t nBar = strFilter.find('|', nAt);
        if (nBar == std::string::npos || nBar == nAt)
            break;
        const size_t nEnd = std::min(strFilter.find('|', nBar + 1), strFilter.size());
        std::string patterns = strFilter.substr(nBar + 1, nEnd - nBar - 1);
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        if (!result.empty())
            result += ";;";
        result += strFilter.substr(nAt, nBar - nAt) + " (" + patterns + ")";
        nAt = nEnd + 1;
    }
    return result;
}
