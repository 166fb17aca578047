// The program's answers to the burn step's questions: Qt message boxes and file dialogs, the desktop's
// opener and the shell's folder chooser.
#pragma once

#include "burnview/view_shell.h"

class CQtViewShell : public IViewShell {
public:
    EBoxAnswer Ask(const BurnQuestion& question) override;
    bool OpenUrl(const QUrl& url) override;
    std::vector<std::string> ChooseFilesToAdd(QWidget* pParent) override;
    std::optional<std::string> ChooseImageFile(QWidget* pParent, bool bIso) override;
    std::optional<std::string> ChooseFolder(const std::string& strFolder, QWidget* pParent) override;
};
