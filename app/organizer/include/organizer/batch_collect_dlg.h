// The Batch Collect dialog: folders marked in a folder tree with check boxes, each of which becomes an
// album of its own named after it.
#pragma once

#include "ui/shell_namespace.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class CCheckFolderTreeCtrl;
class QPushButton;

class CBatchCollectDlg : public QDialog {
public:
    static constexpr int IDD = 230;
    enum { IDC_FOLDER_TREE = 1020, IDC_TEXT = 1511 };

    explicit CBatchCollectDlg(QWidget* parent = nullptr,
                              std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());

    CCheckFolderTreeCtrl* GetFolderTree() const { return m_pTree; }

    // The marked folders, filled by OK; after a cancel it may hold part of them.
    std::vector<std::string> m_listFiles;
    int m_bCancel = 0;

    // Collects the marked folders while the dialog stays responsive; ends with Cancel when the user
    // cancelled meanwhile.
    void accept() override;
    // Also stops a collection under way.
    void reject() override;

private:
    CCheckFolderTreeCtrl* m_pTree;
    QPushButton* m_pOk;
};
