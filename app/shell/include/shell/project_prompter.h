// What the project commands ask the user: the save question, the file dialogs and the failure box.
// The program shows real dialogs; tests script the answers.
#pragma once

#include <string>

class QWidget;

class CProjectPrompter {
public:
    // The answers of the save question, as the project commands return them.
    static constexpr int IDCANCEL = 2, IDYES = 6, IDNO = 7;

    virtual ~CProjectPrompter() = default;
    // Yes, No or Cancel.
    virtual int AskYesNoCancel(QWidget* pParent, const std::string& strText) = 0;
    // False when the user cancelled.
    virtual bool PromptOpenPath(QWidget* pParent, const std::string& strFilter, std::string& strPath) = 0;
    virtual bool PromptSaveAsPath(QWidget* pParent, const std::string& strFilter, const std::string& strExt,
                                  std::string& strPath) = 0;
    virtual void ShowError(QWidget* pParent, const std::string& strText) = 0;
};

// The dialogs of the program.
class CDialogProjectPrompter : public CProjectPrompter {
public:
    int AskYesNoCancel(QWidget* pParent, const std::string& strText) override;
    bool PromptOpenPath(QWidget* pParent, const std::string& strFilter, std::string& strPath) override;
    bool PromptSaveAsPath(QWidget* pParent, const std::string& strFilter, const std::string& strExt,
                          std::string& strPath) override;
    void ShowError(QWidget* pParent, const std::string& strText) override;
};

// Turns a filter of the class library's form ("Name(*.a;*.b)|*.a;*.b||") into Qt's ("Name(*.a;*.b) (*.a *.b)").
std::string QtFileFilter(const std::string& strFilter);
