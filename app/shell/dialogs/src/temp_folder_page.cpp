/*
 * Options page for the temporary folder, the DVD menu playback settings and an optional TV
 * settings page supplied by a registered factory. The constructor fills the controls from the
 * general settings, and a one-second timer keeps the total and free space of whatever folder the
 * edit field holds up to date. ReadControls copies the controls into the page's settings. OnOK
 * then stores them in the application settings, saves them and copies the menu and TV values into
 * the current project's options, marking all encodes dirty when those options changed. Choosing a
 * folder with the "..." button moves the project's temporary path at once.
 */
#include "shelldialogs/temp_folder_page.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/folder_chooser_dlg.h"
#include "shelldialogs/question_box.h"

#include "shellcore/localization.h"
#include "shellcore/photo_cache.h"
#include "shellcore/play_modes.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "shellcore/shell_paths.h"
#include "shellcore/string_table.h"

#include "core/log.h"
#include "core/nocase.h"
#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QUrl>

#include <filesystem>
#include <utility>

namespace {

constexpr int kDiskSpaceTimerMs = 1000;

QLineEdit* MakeReadOnlyEdit(int nId, QWidget* pParent)
{
    auto* edit = MakeCtrl<QLineEdit>(nId, pParent);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

TVOptionsPageFactory& TVPageFactory()
{
    // The factory lives in a function-local static, so it is built on first use rather than
    // depending on the order in which static objects are initialized.
    static TVOptionsPageFactory factory;
    return factory;
}

} // namespace

void RegisterTVOptionsPage(TVOptionsPageFactory factory)
{
    // Registering again replaces the previous factory; pages built earlier keep the widget and
    // callbacks they already received.
    TVPageFactory() = std::move(factory);
}

bool OpenFolderInShell(const std::string& strFolder)
{
    std::error_code error;
    // The error_code overload keeps is_directory from throwing; a path that cannot be inspected is
    // treated like one that is not a folder.
    if (strFolder.empty() || !std::filesystem::is_directory(strFolder, error)) {
        TheLog().WriteError("Not opened: %s is not a folder.", strFolder.c_str());
        return false;
    }
    // The result is true only when desktop services accept the request to open the folder's URL.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(strFolder)))) {
        TheLog().WriteError("The folder %s could not be opened.", strFolder.c_str());
        return false;
    }
    return true;
}

CTempFolderPage::CTempFolderPage(QWidget* pParent) : QWidget(pParent), m_settings(GetAppSettings().m_general)
{
    m_pFolder = MakeCtrl<QLineEdit>(IDC_FOLDER, this);
    QPushButton* choose = MakeButton("...", IDC_CHOOSE, this);
    choose->setFixedWidth(32);
    QPushButton* browse = MakeButton("Browse...", IDC_BROWSE, this);
    m_pTotal = MakeReadOnlyEdit(IDC_TOTAL_SPACE, this);
    m_pFree = MakeReadOnlyEdit(IDC_FREE_SPACE, this);
    QPushButton* remove = MakeButton("Remove All Temporary Folder", IDC_REMOVE_TEMP, this);
    connect(choose, &QPushButton::clicked, this, [this] { OnChooseFolder(); });
    connect(browse, &QPushButton::clicked, this, [this] { OpenFolderInShell(m_pFolder->text().toStdString()); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemoveTempFolders(); });

    auto* folder = new QGroupBox("Temporary Folder", this);
    auto* folderLayout = new QGridLayout(folder);
    folderLayout->addWidget(m_pFolder, 0, 0, 1, 3);
    folderLayout->addWidget(choose, 0, 3);
    folderLayout->addWidget(browse, 0, 4);
    folderLayout->addWidget(new QLabel("Total space (MB):", folder), 1, 0);
    folderLayout->addWidget(m_pTotal, 1, 1);
    folderLayout->addWidget(new QLabel("Free space (MB):", folder), 2, 0);
    folderLayout->addWidget(m_pFree, 2, 1);
    folderLayout->addWidget(remove, 2, 2, 1, 3);

    m_pUseDVDMenu = MakeCtrl<QCheckBox>(IDC_USE_DVD_MENU, "Use DVD Menu", this);
    m_pAfterPlayback = MakeCtrl<QComboBox>(IDC_AFTER_PLAYBACK, this);
    for (const char* pszItem : kPlayModeTexts)
        m_pAfterPlayback->addItem(pszItem);
    m_pSlideshowAfterMenu =
        MakeCtrl<QCheckBox>(IDC_SLIDESHOW_AFTER_MENU, "Play Slideshow After Playing DVD Menu", this);
    auto* menu = new QGroupBox("DVD Menu", this);
    auto* menuLayout = new QGridLayout(menu);
    menuLayout->addWidget(m_pUseDVDMenu, 0, 0, 1, 2);
    menuLayout->addWidget(new QLabel("After Playback:", menu), 1, 0);
    menuLayout->addWidget(m_pAfterPlayback, 1, 1);
    menuLayout->addWidget(m_pSlideshowAfterMenu, 2, 0, 1, 2);

    // The TV settings page takes the place of its placeholder.
    if (TVPageFactory())
        m_tvPage = TVPageFactory()(this);
    // Without a factory, or when the factory gives no widget, an empty widget holds the TV page's
    // place and control ID.
    QWidget* tv = m_tvPage.pWidget ? m_tvPage.pWidget : new QWidget(this);
    ui::SetCtrlId(tv, IDC_TV_PAGE);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folder);
    layout->addWidget(menu);
    // A stretch of 1 gives the TV page any spare height.
    layout->addWidget(tv, 1);

    m_pFolder->setText(QString::fromStdString(m_settings.m_strTempFolder));
    // Maps any stored mode, negative ones too, into 0..3: 6 gives 2, and -1 gives (-1 + 4) % 4 =
    // 3.
    m_pAfterPlayback->setCurrentIndex(((m_settings.m_nPlaybackMode % 4) + 4) % 4);
    m_pUseDVDMenu->setChecked(m_settings.m_bUseDVDMenu != 0);
    m_pSlideshowAfterMenu->setChecked(m_settings.m_bPlaySlideshowAfterPlayingMenu != 0);
    if (m_tvPage.fnSetTVOptions)
        m_tvPage.fnSetTVOptions(m_settings.m_tvOptions);
    // Shown once now so the fields are filled before the first timer tick.
    ShowDiskSpace();
    m_timer.setInterval(kDiskSpaceTimerMs);
    // The timer reads the edit field, not the saved setting, so the figures follow a folder that
    // was typed but not yet confirmed.
    connect(&m_timer, &QTimer::timeout, this, [this] { ShowDiskSpace(); });
    m_timer.start();
    LocalizeDialog(this, IDD);
}

void CTempFolderPage::ShowDiskSpace()
{
    // Both start at zero so the fields show 0 rather than an indeterminate value if GetDiskSpace
    // does not fill them.
    uint64_t nTotal = 0, nFree = 0;
    GetDiskSpace(m_pFolder->text().toStdString(), &nTotal, &nFree);
    // Integer division rounds down to whole MiB: 1,610,612,736 bytes show as 1536 before thousands
    // grouping.
    m_pTotal->setText(QString::fromStdString(FormatThousands(nTotal / 1024 / 1024)));
    m_pFree->setText(QString::fromStdString(FormatThousands(nFree / 1024 / 1024)));
}

void CTempFolderPage::OnChooseFolder()
{
    CFolderChooserDlg chooser(m_pFolder->text().toStdString(), this);
    // Cancelling leaves both the field and the project untouched.
    if (chooser.DoModal() != CFolderChooserDlg::IDOK)
        return;
    const std::string strFolder = chooser.GetFolderPath();
    m_pFolder->setText(QString::fromStdString(strFolder));
    // The project moves to the folder at once, whether or not the Options dialog is confirmed.
    CDVDProject* pProject = GetGlobalDVDProject();
    // Case is ignored here, so a choice that differs from the project's path only in case changes
    // nothing.
    if (pProject != nullptr && !EqualNoCase(strFolder, pProject->Get_strTempFilePathBase())) {
        pProject->Put_strTempFilePathBase(strFolder);
        pProject->ResetTempFilePath();
        GetPhotoCache().SetFolderBase(CDVDProject::GetQJCacheFolderBase());
    }
}

void CTempFolderPage::OnRemoveTempFolders()
{
    if (AskYesNo(this, LoadLangString(IDS_REMOVE_TEMP_FOLDERS)) == IDNO)
        return;
    // Reading the controls first makes the cleaned folder the one in the edit field, not the one
    // last saved; the page's other settings are refreshed as well.
    ReadControls();
    // Every failure is logged by the cleaner.
    CleanTempProjectFolders(m_settings.m_strTempFolder);
    // Refreshed at once so the freed space shows without waiting for the timer.
    ShowDiskSpace();
}

void CTempFolderPage::ReadControls()
{
    m_settings.m_strTempFolder = m_pFolder->text().toStdString();
    m_settings.m_nPlaybackMode = m_pAfterPlayback->currentIndex();
    m_settings.m_bUseDVDMenu = m_pUseDVDMenu->isChecked();
    m_settings.m_bPlaySlideshowAfterPlayingMenu = m_pSlideshowAfterMenu->isChecked();
    if (m_tvPage.fnGetTVOptions)
        m_settings.m_tvOptions = m_tvPage.fnGetTVOptions();
}

bool CTempFolderPage::OnOK()
{
    ReadControls();
    // The settings are stored and saved before the project is checked, so they are kept even when
    // no project is open.
    GetAppSettings().m_general = m_settings;
    GetAppSettings().m_general.Save();
    CDVDProject* pProject = GetGlobalDVDProject();
    if (pProject == nullptr)
        return false;
    // A copy is edited so that it can be compared with the project's options below.
    _PROJECT_OPTIONS_DATA options = *pProject->GetOptionsData();
    options.optDiskMenuData.bUseDVDMenu = m_settings.m_bUseDVDMenu;
    options.optDiskMenuData.nPlayMode = m_settings.m_nPlaybackMode;
    options.optDiskMenuData.bPlaySlideshowAfterPlayingMenu = m_settings.m_bPlaySlideshowAfterPlayingMenu;
    // The photo scale mode is not the project's to take from here.
    const int32_t nPhotoScaleMode = options.optTVData.nPhotoScaleMode;
    options.optTVData = m_settings.m_tvOptions;
    options.optTVData.nPhotoScaleMode = nPhotoScaleMode;
    // Compared against the project's options before they are replaced; when no project is open,
    // the flag keeps its earlier value.
    m_bCorrectionChanged = options.optTVData.nCorrection != pProject->GetOptionsData()->optTVData.nCorrection;
    // Identical options return false without marking anything dirty; any difference replaces the
    // options and marks all encodes dirty.
    if (options == *pProject->GetOptionsData())
        return false;
    pProject->SetProjectOptionsData(options);
    pProject->SetAllEncodeDirty();
    return true;
}
