// The file dialogs of the shell's dialogs: choosing files to open and a file name to save to. Tests put
// a handler in place of the dialog to give the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

struct FilePrompt {
    bool bSave = false;    // one name to save to (asking before one is replaced), else files to open
    std::string strFilter; // Qt's form: "Text File(*.txt)", several separated by ";;"
    std::string strFolder; // where the dialog starts
    std::string strDefaultSuffix;
};

// The chosen files; empty for a cancel.
using FilePromptHandler = std::function<std::vector<std::string>(QWidget* parent, const FilePrompt& prompt)>;

std::vector<std::string> AskFileNames(QWidget* parent, const FilePrompt& prompt);
// An empty handler restores the real dialog.
void SetFilePromptHandler(FilePromptHandler handler);

// "Save" of the report dialogs: asks for a text file and writes the bytes as they are. A file that cannot
// be written is logged; the user is told nothing, and nothing is left behind.
void SaveReportAs(QWidget* parent, const std::string& bytes);
