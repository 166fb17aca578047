// The program's answers to the burn step's questions: Qt message boxes and file dialogs, the desktop's
// opener and the shell's folder chooser.
#pragma once

#include "burnview/view_shell.h"

#include <QPointer>
#include <QWidget>

class CQtViewShell : public IViewShell {
public:
    // The message boxes sit over this widget's window (the burn view); without one they have no parent.
    void SetBoxParent(QWidget* pParent) { m_pBoxParent = pParent; }
    EBoxAnswer Ask(const BurnQuestion& question) override;
    bool OpenUrl(const QUrl& url) override;
    std::vector<std::string> ChooseFilesToAdd(QWidget* pParent) override;
    std::optional<std::string> ChooseImageFile(QWidget* pParent, bool bIso) override;
    std::optional<std::string> ChooseFolder(const std::string& strFolder, QWidget* pParent) override;

private:
    QPointer<QWidget> m_pBoxParent;
};
