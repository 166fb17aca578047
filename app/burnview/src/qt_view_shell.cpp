/*
 * Carries out the view shell's requests with Qt. Boxes go through ShowJobBox with m_pBoxParent as
 * parent, and links go to QDesktopServices. Files and folders are picked in modal dialogs, and
 * each picker returns nothing when the user cancels.
 */
#include "burnview/qt_view_shell.h"

#include "jobdialogs/job_boxes.h"
#include "shelldialogs/folder_chooser_dlg.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

EBoxAnswer CQtViewShell::Ask(const BurnQuestion& question)
{
    return ShowJobBox(m_pBoxParent, question);
}

bool CQtViewShell::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

std::vector<std::string> CQtViewShell::ChooseFilesToAdd(QWidget* pParent)
{
    std::vector<std::string> files;
    // A cancelled dialog gives an empty list.
    for (const QString& file : QFileDialog::getOpenFileNames(pParent, {}, {}, "All Files(*.*) (*)"))
        files.push_back(file.toStdString());
    return files;
}

// A save dialog, so the file need not exist yet. When the typed name has no suffix, the dialog's
// default suffix ".iso" or ".cue" is added.
std::optional<std::string> CQtViewShell::ChooseImageFile(QWidget* pParent, bool bIso)
{
    QFileDialog dialog(pParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilter(bIso ? "Disc Image File (*.iso)" : "CUE/BIN Image File (*.cue)");
    dialog.setDefaultSuffix(bIso ? "iso" : "cue");
    // A dialog accepted with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> CQtViewShell::ChooseFolder(const std::string& strFolder, QWidget* pParent)
{
    // Any result of the folder chooser other than IDOK counts as a cancel.
    CFolderChooserDlg chooser(strFolder, pParent);
    if (chooser.DoModal() != CFolderChooserDlg::IDOK)
        return std::nullopt;
    return chooser.GetFolderPath();
}
