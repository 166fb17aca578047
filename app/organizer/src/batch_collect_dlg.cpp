/*
 * A dialog in which the user ticks folders in a tree. On OK it gathers the files under the ticked
 * folders into m_listFiles, passing a cancel flag that the search reads. The search runs inside
 * accept, with the tree and OK disabled. The dialog then accepts, or rejects when Cancel was
 * pressed during the search.
 */
#include "organizer/batch_collect_dlg.h"

#include "organizer/organizer_ids.h"

#include "ui/check_folder_tree.h"
#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBatchCollectDlg::CBatchCollectDlg(QWidget* parent, std::shared_ptr<const IShellNamespace> pNamespace) : QDialog(parent)
{
    setWindowTitle("Batch Collect");
    ui::SetCtrlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel("Please check the folders containing photos. Albums with the same name of folders will "
                            "be added to the project and all photos in the file folder will be added to each album.",
                            this);
    text->setWordWrap(true);
    ui::SetCtrlId(text, IDC_TEXT);
    layout->addWidget(text);
    m_pTree = new CCheckFolderTreeCtrl(this, std::move(pNamespace));
    ui::SetCtrlId(m_pTree, IDC_FOLDER_TREE);
    m_pTree->setMinimumSize(320, 300);
    layout->addWidget(m_pTree, 1);
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    QPushButton* pCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    ui::SetCtrlId(m_pOk, kIdOk);
    ui::SetCtrlId(pCancel, kIdCancel);
    m_pOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBatchCollectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBatchCollectDlg::reject);
    layout->addWidget(buttons);
    LocalizeDialog(this, IDD);
    m_pTree->Initialize();
}

// m_listFiles and m_bCancel are reset on each OK, so a second press starts fresh. The tree and OK
// are enabled again whether the search finished or was cancelled.
void CBatchCollectDlg::accept()
{
    m_listFiles.clear();
    m_bCancel = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pTree->setEnabled(false);
    m_pOk->setEnabled(false);
    // Cancel stays enabled: the search delivers waiting events, so a click on it sets the flag.
    m_pTree->GetCheckedFiles(m_listFiles, &m_bCancel);
    QApplication::restoreOverrideCursor();
    m_pTree->setEnabled(true);
    m_pOk->setEnabled(true);
    if (m_bCancel)
        QDialog::reject();
    else
        QDialog::accept();
}

// Sets the flag that the search holds through &m_bCancel, then closes. Once the search returns,
// accept sees the flag and rejects as well.
void CBatchCollectDlg::reject()
{
    m_bCancel = 1;
    QDialog::reject();
}
