/*
 * Makes the controls the job dialogs share, each built through MakeCtrl so it carries its control
 * id: a percent bar, the shutdown check box, the hidden hint picture and caption/value label rows
 * of a grid. It also has a setter for label text from a std::string.
 */
#include "job_dialog_controls.h"

#include "ui/percent_progress_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>

CPercentProgressCtrl* MakeBar(int nId, QWidget* pParent)
{
    auto* bar = MakeCtrl<CPercentProgressCtrl>(nId, pParent);
    bar->SetRange(0, 100);
    return bar;
}

QCheckBox* MakeShutdownBox(bool bChecked, QWidget* pParent)
{
    auto* box = MakeCtrl<QCheckBox>(1186, "Shutdown the computer when done", pParent);
    box->setChecked(bChecked);
    return box;
}

QLabel* MakeHintPicture(QWidget* pParent)
{
    auto* label = MakeCtrl<QLabel>(1453, pParent);
    label->hide();
    return label;
}

QLabel* AddValueRow(QGridLayout* grid, int nRow, int nColumn, int nCaptionId, const char* pszCaption, int nValueId)
{
    grid->addWidget(MakeCtrl<QLabel>(nCaptionId, pszCaption), nRow, nColumn);
    auto* value = MakeCtrl<QLabel>(nValueId);
    // The value sits one column to the right of its caption, so each row takes two grid columns.
    grid->addWidget(value, nRow, nColumn + 1);
    return value;
}

void SetText(QLabel* label, const std::string& strText)
{
    label->setText(QString::fromStdString(strText));
}
