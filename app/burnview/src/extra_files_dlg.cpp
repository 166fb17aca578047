/*
 * Lets the user pick a folder name and a list of extra files to put on the disc, loading both from
 * the project when built and writing them back only on OK. The list widget holds the working copy;
 * Add, Remove and Remove All edit it, and each edit calls ShowTotal so the count, size and Remove
 * All state follow the list. accept checks the folder name, then copies name and files into the
 * project, marking it dirty only on a real change. Refuse reports a rejected name and keeps the
 * dialog open.
 */
#include "burnview/extra_files_dlg.h"

#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "core/nocase.h"
#include "korrin/dvd_project.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace {

// Shown when the project has no folder yet. Accepting without editing then differs from the
// project's empty name, so the project takes this name and is marked dirty.
constexpr const char* kDefaultFolderName = "ExtraFiles";

// True when every file of `before` is still in `after`, without regard to case.
bool KeepsEveryFile(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    // Checks membership only, ignoring counts. accept pairs it with a size check to detect any
    // change.
    return std::all_of(before.begin(), before.end(), [&](const std::string& file) {
        return std::any_of(after.begin(), after.end(),
                           [&](const std::string& kept) { return EqualNoCase(file, kept); });
    });
}

} // namespace

bool CExtraFilesDlg::IsReservedFolderName(const std::string& strName)
{
    // A name matching one of these in any case, such as "video_ts", is refused by accept.
    static constexpr const char* kReserved[] = {"AUDIO_TS", "VIDEO_TS", "EXT", "MPEGAV", "VCD"};
    return std::any_of(std::begin(kReserved), std::end(kReserved),
                       [&](const char* pszReserved) { return EqualNoCase(strName, pszReserved); });
}

// Builds the count-and-size line from the files' current sizes on disk.
std::string CExtraFilesDlg::TotalText(const std::vector<std::string>& files)
{
    uint64_t ullTotal = 0;
    for (const std::string& file : files) {
        std::error_code error;
        // The non-throwing overload is used, so a missing or unreadable file adds nothing and does
        // not stop the sum.
        const uintmax_t nSize = std::filesystem::file_size(file, error);
        if (!error)
            ullTotal += nSize;
    }
    // The size is shown in whole KiB, rounded down: files of 1500 and 600 bytes give 2100 / 1024 =
    // 2.
    return FillPlaceholders(LoadLangString(IDS_EXTRA_FILES_TOTAL),
                            {std::to_string(files.size()), std::to_string(ullTotal / 1024)});
}

// The widgets are made in the initialiser list, so the layout and connections below can use them.
CExtraFilesDlg::CExtraFilesDlg(CDVDProject& project, IViewShell& shell, QWidget* pParent)
    : QDialog(pParent), m_project(project), m_shell(shell), m_pFolderName(MakeCtrl<QLineEdit>(1299)),
      m_pList(MakeCtrl<QListWidget>(1021)), m_pRemove(MakeCtrl<QPushButton>(1144, "Remove")),
      m_pRemoveAll(MakeCtrl<QPushButton>(1145, "Remove All")), m_pTotal(MakeCtrl<QLabel>(1281))
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Add Extra Files to Disc");
    auto* pAdd = MakeCtrl<QPushButton>(1143, "Add");
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ui::SetCtrlId(pButtons->button(QDialogButtonBox::Ok), 1);
    ui::SetCtrlId(pButtons->button(QDialogButtonBox::Cancel), 2);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel("Folder name on disc:"), 0, 0);
    pLayout->addWidget(m_pFolderName, 0, 1, 1, 2);
    pLayout->addWidget(m_pList, 1, 0, 4, 2);
    pLayout->addWidget(pAdd, 1, 2);
    pLayout->addWidget(m_pRemove, 2, 2);
    pLayout->addWidget(m_pRemoveAll, 3, 2);
    pLayout->addWidget(m_pTotal, 5, 0, 1, 3);
    pLayout->addWidget(pButtons, 6, 0, 1, 3);
    pLayout->setRowStretch(4, 1);
    resize(520, 340);

    connect(pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_pRemoveAll, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    // Remove is enabled exactly while a row is selected. A row of -1, as after the last item is
    // removed, disables it.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) { m_pRemove->setEnabled(nRow >= 0); });
    connect(pButtons, &QDialogButtonBox::accepted, this, &CExtraFilesDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CExtraFilesDlg::reject);

    LocalizeDialog(this, IDD);
    const std::string& strFolder = m_project.GetExtraFilesFolder();
    // The project keeps its stored folder name; kDefaultFolderName is only the initial text when
    // that name is empty.
    m_pFolderName->setText(QString::fromStdString(strFolder.empty() ? kDefaultFolderName : strFolder));
    for (const std::string& file : m_project.GetExtraFilesArray())
        m_pList->addItem(QString::fromStdString(file));
    // No row starts selected, so Remove starts disabled.
    m_pList->setCurrentRow(-1);
    m_pRemove->setEnabled(false);
    ShowTotal();
}

void CExtraFilesDlg::OnAdd()
{
    // An empty result, as when the user cancels the chooser, leaves the list and total unchanged.
    const std::vector<std::string> chosen = m_shell.ChooseFilesToAdd(this);
    if (chosen.empty())
        return;
    for (const std::string& file : chosen)
        m_pList->addItem(QString::fromStdString(file));
    // Selects the last file added, so Remove can act on it at once.
    m_pList->setCurrentRow(m_pList->count() - 1);
    m_pRemove->setEnabled(true);
    ShowTotal();
}

void CExtraFilesDlg::OnRemove()
{
    const int nRow = m_pList->currentRow();
    if (nRow < 0)
        return;
    delete m_pList->takeItem(nRow);
    // Moves the selection to the last row, or to -1 when the list is now empty, which disables
    // Remove through currentRowChanged.
    m_pList->setCurrentRow(m_pList->count() - 1);
    ShowTotal();
}

void CExtraFilesDlg::OnRemoveAll()
{
    m_pList->clear();
    ShowTotal();
}

void CExtraFilesDlg::accept()
{
    // An empty name is allowed only with an empty list. IsReservedFolderName never matches "", so
    // that case passes.
    const std::string strName = m_pFolderName->text().toStdString();
    const std::vector<std::string> files = ListedFiles();
    if (strName.empty() && !files.empty())
        return Refuse(LoadLangString(IDS_EXTRA_FOLDER_NAME_MISSING));
    if (IsReservedFolderName(strName))
        return Refuse(FillPlaceholders(LoadLangString(IDS_EXTRA_FOLDER_RESERVED), {strName}));

    // A change of case alone, such as "extrafiles" for "ExtraFiles", is not stored and does not
    // dirty the project.
    if (!EqualNoCase(strName, m_project.GetExtraFilesFolder())) {
        m_project.SetExtraFilesFolder(strName);
        m_project.Put_bDirty(1);
    }
    std::vector<std::string>& stored = m_project.GetExtraFilesArray();
    // If the project holds {"a.avi"} and the list holds {"A.AVI"}, sizes match and the names match
    // without case, so the project is not dirtied, yet the stored list still takes the new
    // spelling.
    const bool bChanged = stored.size() != files.size() || !KeepsEveryFile(stored, files);
    stored = files;
    if (bChanged)
        m_project.Put_bDirty(1);
    // Runs on every OK, after the list is stored.
    m_project.UpdateExtraFilesSize();
    QDialog::accept();
}

// Reads the files back from the list items in their listed order.
std::vector<std::string> CExtraFilesDlg::ListedFiles() const
{
    std::vector<std::string> files;
    for (int i = 0; i < m_pList->count(); ++i)
        files.push_back(m_pList->item(i)->text().toStdString());
    return files;
}

void CExtraFilesDlg::ShowTotal()
{
    // Remove All is usable only while the list has a file.
    m_pRemoveAll->setEnabled(m_pList->count() > 0);
    m_pTotal->setText(QString::fromStdString(TotalText(ListedFiles())));
}

void CExtraFilesDlg::Refuse(const std::string& strText)
{
    // A plain OK message box with no icon. Focus then returns to the folder name, the field every
    // refusal concerns.
    m_shell.Ask({0, strText, {}, EBoxIcon::None, EBoxButtons::Ok});
    m_pFolderName->setFocus();
}
