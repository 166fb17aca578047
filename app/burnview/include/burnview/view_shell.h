// What the burn step's windows ask of the desktop: message boxes (through the burning steps' prompter),
// opening a folder or file, and the file and folder choosers. The program answers with real dialogs
// (CQtViewShell); tests script it.
#pragma once

#include "production/burn_prompter.h"

#include <optional>
#include <string>
#include <vector>

class QUrl;
class QWidget;

class IViewShell : public IBurnPrompter {
public:
    // Hands the address to the desktop; false when nothing took it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The files chosen to put on the disc; empty when the user cancelled.
    virtual std::vector<std::string> ChooseFilesToAdd(QWidget* pParent) = 0;
    // Where a disc image goes: an ".iso" (bIso) or a ".cue" file; nullopt when the user cancelled.
    virtual std::optional<std::string> ChooseImageFile(QWidget* pParent, bool bIso) = 0;
    // A folder chosen in the shell's folder chooser, opened at strFolder; nullopt when the user cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& strFolder, QWidget* pParent) = 0;
};

// Opens the folder when it is an existing directory, as a file address, so that a typed path naming a
// program never runs it. False when it is not a directory or the desktop did not take it.
bool OpenExistingFolder(IViewShell& shell, const std::string& strFolder);
// The same for an existing regular file.
bool OpenExistingFile(IViewShell& shell, const std::string& strFile);
