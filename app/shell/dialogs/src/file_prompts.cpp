/*
 * File name prompts go through one replaceable handler: when one is set it answers every prompt,
 * otherwise a QFileDialog does. SaveReportAs uses this to write a report to a chosen text file.
 */
#include "shelldialogs/file_prompts.h"

#include "core/log.h"

#include <QFileDialog>
#include <QSaveFile>

namespace {

FilePromptHandler& Handler()
{
    // Made on first use and empty until SetFilePromptHandler sets one; setting an empty handler
    // brings back the dialog.
    static FilePromptHandler handler;
    return handler;
}

} // namespace

std::vector<std::string> AskFileNames(QWidget* parent, const FilePrompt& prompt)
{
    if (Handler())
        return Handler()(parent, prompt);
    QFileDialog dialog(parent, {}, QString::fromStdString(prompt.strFolder));
    dialog.setNameFilter(QString::fromStdString(prompt.strFilter));
    dialog.setDefaultSuffix(QString::fromStdString(prompt.strDefaultSuffix));
    dialog.setAcceptMode(prompt.bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open mode accepts several existing files; save mode accepts any one name.
    dialog.setFileMode(prompt.bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    std::vector<std::string> files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles())
            files.push_back(file.toStdString());
    return files;
}

void SetFilePromptHandler(FilePromptHandler handler)
{
    Handler() = std::move(handler);
}

void SaveReportAs(QWidget* parent, const std::string& bytes)
{
    const std::vector<std::string> chosen = AskFileNames(parent, {true, "Text File(*.txt)", {}, "txt"});
    if (chosen.empty())
        return;
    // QSaveFile replaces the chosen file only on commit, so a failed write leaves it as it was;
    // any failure is only logged.
    QSaveFile file(QString::fromStdString(chosen.front()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit())
        TheLog().WriteError("The report could not be saved as %s: %s", chosen.front().c_str(),
                            file.errorString().toStdString().c_str());
}
