#include "burnview/qt_view_shell.h"

#include "jobdialogs/box_kinds.h"
#include "shelldialogs/folder_chooser_dlg.h"
#include "shellcore/localization.h"
#include "ui/shared_utils.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

EBoxAnswer AnswerOf(int nButton)
{
    switch (nButton) {
    case QMessageBox::Cancel: return EBoxAnswer::Cancel;
    case QMessageBox::Retry: return EBoxAnswer::Retry;
    case QMessageBox::Yes: return EBoxAnswer::Yes;
    case QMessageBox::No: return EBoxAnswer::No;
    default: return EBoxAnswer::Ok;
    }
}

} // namespace

EBoxAnswer CQtViewShell::Ask(const BurnQuestion& question)
{
    const std::string caption = question.strCaption.empty() ? GetProductName() : question.strCaption;
    QMessageBox box(ToQtIcon(question.eIcon), QString::fromStdString(caption), QString::fromStdString(question.strText),
                    ToQtButtons(question.eButtons));
    return AnswerOf(box.exec());
}

bool CQtViewShell::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

std::vector<std::string> CQtViewShell::ChooseFilesToAdd(QWidget* pParent)
{
    std::vector<std::string> files;
    for (const QString& file : QFileDialog::getOpenFileNames(pParent, {}, {}, "All Files(*.*) (*)"))
        files.push_back(file.toStdString());
    return files;
}

std::optional<std::string> CQtViewShell::ChooseImageFile(QWidget* pParent, bool bIso)
{
    QFileDialog dialog(pParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilter(bIso ? "Disc Image File (*.iso)" : "CUE/BIN Image File (*.cue)");
    dialog.setDefaultSuffix(bIso ? "iso" : "cue");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> CQtViewShell::ChooseFolder(const std::string& strFolder, QWidget* pParent)
{
    CFolderChooserDlg chooser(strFolder, pParent);
    if (chooser.DoModal() != CFolderChooserDlg::IDOK)
        return std::nullopt;
    return chooser.GetFolderPath();
}
