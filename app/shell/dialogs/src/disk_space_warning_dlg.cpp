/*
 * Asks whether to clean temporary files when disk space is too short for burning. Yes posts the
 * Options command to the main window given to the constructor and closes as accepted; No closes as
 * rejected.
 */
#include "shelldialogs/disk_space_warning_dlg.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"

#include "core/log.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CDiskSpaceWarningDlg::CDiskSpaceWarningDlg(HWND hMainWnd, QWidget* pParent) : QDialog(pParent), m_hMainWnd(hMainWnd)
{
    setWindowTitle("Disk Space Warning");
    auto* group = MakeCtrl<QGroupBox>(1554, "Disk Space Warning", this);
    auto* text = MakeCtrl<QLabel>(1555,
                                  "Not enough hard disk space is available to complete burning operation. It is "
                                  "necessary to delete some temporary files to free disk space.",
                                  group);
    // Wrapping lets the long text fit within the dialog's 400-pixel minimum width.
    text->setWordWrap(true);
    auto* question = MakeCtrl<QLabel>(1556, "Would you like to perform cleaning operation?", group);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(text);
    inside->addWidget(question);
    QPushButton* yes = MakeButton("&Yes", 1, this);
    QPushButton* no = MakeButton("&No", 2, this);
    yes->setDefault(true);
    // The dialog is accepted even when the post fails; the failure, such as a main window that no
    // longer exists, is only logged.
    connect(yes, &QPushButton::clicked, this, [this] {
        if (!PostMessage(m_hMainWnd, ui::WM_COMMAND, ID_OPTIONS_COMMAND, 0))
            TheLog().WriteError("The Options command could not be posted: the main window is gone.");
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(400);
    LocalizeDialog(this, IDD);
}
