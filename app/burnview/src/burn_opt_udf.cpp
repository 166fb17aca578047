#include "burnview/burn_opt_udf.h"

#include "burnview/extra_files_dlg.h"
#include "burnview/view_messages.h"
#include "burnview/view_support.h"

#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

CDVDProject* Project()
{
    return CDVDProject::GetGlobalDVDProject();
}

void ShowText(QLineEdit* pEdit, const std::string& strText)
{
    // The text is cut to the edit's length limit, so with a limit of 32 a stored 40-character
    // label shows only its first 32 characters.
    pEdit->setText(QString::fromStdString(strText).left(pEdit->maxLength()));
}

} // namespace

CBurnOptUDF::CBurnOptUDF(IViewShell& shell, QWidget* pParent)
    : COptionPage(IDD, pParent), m_shell(shell), m_pVolumeLabel(MakeCtrl<QLineEdit>(1042)),
      m_pPublisher(MakeCtrl<QLineEdit>(1046)), m_pCopyright(MakeCtrl<QLineEdit>(1047)),
      m_pJoliet(MakeCtrl<QCheckBox>(1043, "Use Joliet file system for long file names")),
      m_pSaveOriginals(MakeCtrl<QCheckBox>(1160, "Save original image files on disc")),
      m_pSaveExtras(MakeCtrl<QCheckBox>(1300, "Save some additional files on the disc")),
      m_pAddExtras(MakeCtrl<QPushButton>(1301, "Add Extra Files"))
{
    // These limits also bound the strings that StoreToProject can write back into the project.
    m_pVolumeLabel->setMaxLength(kMaxVolumeLabel);
    m_pPublisher->setMaxLength(kMaxPublisher);
    m_pCopyright->setMaxLength(kMaxCopyright);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel("Volume Label:"), 0, 0);
    pLayout->addWidget(m_pVolumeLabel, 0, 1);
    pLayout->addWidget(new QLabel("Publisher:"), 1, 0);
    pLayout->addWidget(m_pPublisher, 1, 1);
    pLayout->addWidget(new QLabel("Copyright text:"), 2, 0);
    pLayout->addWidget(m_pCopyright, 2, 1);
    pLayout->addWidget(m_pJoliet, 3, 0, 1, 2);
    pLayout->addWidget(m_pSaveOriginals, 4, 0, 1, 2);
    pLayout->addWidget(m_pSaveExtras, 5, 0);
    pLayout->addWidget(m_pAddExtras, 5, 1, Qt::AlignLeft);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(6, 1);

    // The clicked signal comes only from the user, never from setChecked, so loading the boxes
    // does not store or post anything.
    connect(m_pSaveOriginals, &QCheckBox::clicked, this, [this] { OnSaveFilesClicked(); });
    connect(m_pSaveExtras, &QCheckBox::clicked, this, [this] { OnSaveFilesClicked(); });
    connect(m_pAddExtras, &QPushButton::clicked, this, [this] { OnAddExtraFiles(); });
    InitPage();
}

void CBurnOptUDF::LoadFromProject()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    const _UDF_OPTIONS_DATA& options = pProject->GetOptionsData()->optUDFData;
    ShowText(m_pVolumeLabel, options.szVolumeLabel);
    ShowText(m_pPublisher, options.szPublisher);
    ShowText(m_pCopyright, options.szCopyright);
    // Signals from the check boxes stay blocked until the end of this method, while they are set
    // from stored values.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_pJoliet), QSignalBlocker(m_pSaveOriginals),
                                       QSignalBlocker(m_pSaveExtras)};
    m_pJoliet->setChecked(options.bJoliet != 0);
    m_pSaveOriginals->setChecked(options.bSaveOriginalFiles != 0);
    m_pSaveExtras->setChecked(options.bSaveExtraFiles != 0);
    // The button state is set by hand here because it has to match the loaded extras flag.
    m_pAddExtras->setEnabled(m_pSaveExtras->isChecked());
}

void CBurnOptUDF::StoreToProject()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    // The whole record is built from the controls and compared as one value, so saving an
    // unchanged page leaves the dirty flag alone.
    _UDF_OPTIONS_DATA shown;
    shown.szVolumeLabel = m_pVolumeLabel->text().toStdString();
    shown.szPublisher = m_pPublisher->text().toStdString();
    shown.szCopyright = m_pCopyright->text().toStdString();
    shown.bJoliet = m_pJoliet->isChecked() ? 1 : 0;
    shown.bSaveOriginalFiles = m_pSaveOriginals->isChecked() ? 1 : 0;
    shown.bSaveExtraFiles = m_pSaveExtras->isChecked() ? 1 : 0;
    _UDF_OPTIONS_DATA& stored = pProject->GetOptionsData()->optUDFData;
    if (shown == stored)
        return;
    stored = shown;
    pProject->Put_bDirty(1);
}

void CBurnOptUDF::OnSaveFilesClicked()
{
    // The options are stored before the message is posted, so the main window sees the new flags
    // when it handles the message.
    StoreToProject();
    PostToMainWindow(WM_DISC_CONTENT_CHANGED);
    m_pAddExtras->setEnabled(m_pSaveExtras->isChecked());
}

void CBurnOptUDF::OnAddExtraFiles()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    CExtraFilesDlg dialog(*pProject, m_shell, this);
    // Only an accepted dialog announces changed disc content; a cancelled one posts nothing.
    if (dialog.exec() == QDialog::Accepted)
        PostToMainWindow(WM_DISC_CONTENT_CHANGED);
}
