// The list of extra files the DVD and VCD jobs put on the disc, and the name of their folder there.
// OK stores both in the project (marking it modified only when the set of files or the name changed).
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class CDVDProject;
class IViewShell;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CExtraFilesDlg : public QDialog {
public:
    static constexpr int IDD = 238;

    CExtraFilesDlg(CDVDProject& project, IViewShell& shell, QWidget* pParent = nullptr);

    // Folder names the disc formats use themselves, refused without regard to case.
    static bool IsReservedFolderName(const std::string& strName);
    // The total line: the count of files and the sum of their sizes in KB (unreadable files count 0).
    static std::string TotalText(const std::vector<std::string>& files);

    // Add: the files the user chooses go to the end of the list; the last is selected.
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void accept() override;

private:
    std::vector<std::string> ListedFiles() const;
    void ShowTotal();
    // Shows a refusal and puts the focus back into the name.
    void Refuse(const std::string& strText);

    CDVDProject& m_project;
    IViewShell& m_shell;
    QLineEdit* m_pFolderName;
    QListWidget* m_pList;
    QPushButton* m_pRemove;
    QPushButton* m_pRemoveAll;
    QLabel* m_pTotal;
};
