/*
 * A page of encoding output options: output folder, profile choice, a grid of the edited profile's
 * video and audio parameters, and anti-flicker. For Blu-ray output the project's Blu-ray profile
 * is the only entry, and the folder and profile controls are disabled. Otherwise the list holds
 * the manager's active group, and choosing a profile makes it active and resets it. Each grid row
 * is tied to its profile item through the item's pUIData, which is set when the grid is filled and
 * matched when a row changes. The folder text is stored by StoreOutputFolder on Browse, on Open
 * and on WM_STORE_OUTPUT_FOLDER.
 */
#include "burnview/encode_opt_parameters_page.h"

#include "burnview/parameter_grid.h"
#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "core/text.h"
#include "core/nocase.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/shell_globals.h"
#include "ui/shared_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Item = _OUTPUT_AV_OPTIONS_NEW::Item;

CDVDProject* Project()
{
    return CDVDProject::GetGlobalDVDProject();
}

CAVOutputProfileManager& Manager()
{
    return CDVDProject::GetAVOutputProfileManager();
}

// The profile the page edits: the built-in Blu-ray profile for that output, else the active one.
CAVOutputProfile* EditedProfile()
{
    // In Blu-ray mode with no project loaded, the result is null.
    if (CDVDProject::GetEmOutputType() == _EmOutputType::BluRay)
        return Project() ? Project()->Get_pProfileBlueRay() : nullptr;
    return Manager().Get_pActiveAVOutputProfile();
}

void AddParameters(_OUTPUT_AV_OPTIONS_NEW& options, CParameterGrid& grid, QTreeWidgetItem* pGroup, int nFirst, int nEnd)
{
    // Items from nFirst up to nEnd-1 are read in Item order. Items not marked Shown get no row,
    // and their pUIData is left as it was. Greyed items become list-only rows.
    for (int i = nFirst; i < nEnd; ++i) {
        _OUTPUT_AV_PARAMETER_ITEM& item = options[static_cast<Item>(i)];
        if (!(item.dwStyle & _OUTPUT_AV_PARAMETER_ITEM::Shown))
            continue;
        const bool bListOnly = (item.dwStyle & _OUTPUT_AV_PARAMETER_ITEM::Greyed) != 0;
        // The row pointer is stored in the item so that ApplyParameterChange can find which item a
        // changed row belongs to.
        item.pUIData = grid.AddProperty(pGroup, QString::fromStdString(TranslateDictionary(item.strDesc)),
                                        QString::fromStdString(item.strValue), item.valueList, bListOnly);
    }
}

} // namespace

void FillParameterGrid(CAVOutputProfile& profile, CParameterGrid& grid)
{
    _OUTPUT_AV_OPTIONS_NEW& options = profile.Get_oavo();
    const int nVideo = _OUTPUT_AV_OPTIONS_NEW::kVideoItems;
    // Video items take the first kVideoItems slots and audio items the same number after them;
    // with kVideoItems of 8, video is 0 to 7 and audio is 8 to 15.
    AddParameters(options, grid, grid.AddGroup(QString::fromStdString(LoadLangString(IDS_VIDEO_OPTIONS))), 0, nVideo);
    AddParameters(options, grid, grid.AddGroup(QString::fromStdString(LoadLangString(IDS_AUDIO_OPTIONS))), nVideo,
                  2 * nVideo);
}

void ApplyParameterChange(CAVOutputProfile& profile, const CParameterGrid& grid, QTreeWidgetItem* pRow, bool& bChanged)
{
    // bChanged stays false unless a matching shown item receives a new value.
    bChanged = false;
    for (_OUTPUT_AV_PARAMETER_ITEM& item : profile.Get_oavo().items) {
        if (!(item.dwStyle & _OUTPUT_AV_PARAMETER_ITEM::Shown) || item.pUIData != pRow)
            continue;
        const std::string strValue = grid.Value(pRow).toStdString();
        // A value that differs only in letter case counts as unchanged and is not stored.
        if (EqualNoCase(strValue, item.strValue))
            return;
        bChanged = true;
        // With a limit, the value is trimmed and then cut: with nMaxLength 4, " 1920 " becomes
        // "1920" and "abcdef" becomes "abcd". Without a limit it is stored untrimmed.
        item.strValue = item.nMaxLength > 0 ? Trim(strValue).substr(0, static_cast<size_t>(item.nMaxLength)) : strValue;
        return;
    }
}

CEncodeOptParametersPage::CEncodeOptParametersPage(IViewShell& shell, QWidget* pParent)
    : COptionPage(IDD, pParent), m_shell(shell), m_pFolder(MakeCtrl<QLineEdit>(1194)),
      m_pProfiles(MakeCtrl<QComboBox>(1210)), m_pGrid(MakeCtrl<CParameterGrid>(1297)),
      m_pAntiFlicker(MakeCtrl<QCheckBox>(1056, "Apply anti-flickering filter"))
{
    auto* pBrowse = MakeCtrl<QPushButton>(1195, "Browse...");
    auto* pOpen = MakeCtrl<QPushButton>(1196, "Open...");
    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(MakeCtrl<QLabel>(1561, "Output Folder:"), 0, 0);
    pLayout->addWidget(m_pFolder, 0, 1);
    pLayout->addWidget(pBrowse, 0, 2);
    pLayout->addWidget(pOpen, 0, 3);
    pLayout->addWidget(MakeCtrl<QLabel>(1562, "Profile:"), 1, 0);
    pLayout->addWidget(m_pProfiles, 1, 1, 1, 3);
    pLayout->addWidget(MakeCtrl<QLabel>(1563, "Parameters:"), 2, 0, Qt::AlignTop);
    pLayout->addWidget(m_pGrid, 2, 1, 1, 3);
    pLayout->addWidget(m_pAntiFlicker, 3, 1, 1, 3);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(2, 1);

    connect(pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(pOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_pProfiles, &QComboBox::currentIndexChanged, this, [this] { OnProfileChosen(); });
    connect(m_pAntiFlicker, &QCheckBox::clicked, this, [this] { OnAntiFlickerClicked(); });
    m_pGrid->SetChangeHandler([this](QTreeWidgetItem* pRow) { OnParameterChanged(pRow); });

    InitPage();
    // m_pProfile is set before the list is filled, so the OnProfileChosen call at the end of
    // ReloadProfileList skips resetting a profile that is already the edited one.
    m_pProfile = EditedProfile();
    const std::string& strStored = GetAppSettings().m_avOutputProfile.m_strOutputFolder;
    if (!strStored.empty())
        Manager().Set_strOutputPath(strStored);
    m_strStoredFolder = strStored.empty() ? Manager().Get_strOutputPath() : strStored;
    m_pFolder->setText(QString::fromStdString(m_strStoredFolder));
    if (CDVDProject* pProject = Project())
        m_pAntiFlicker->setChecked(pProject->GetOptionsData()->optTVData.bAntiFlicker != 0);
    RefreshGrid();
    ReloadProfileList();
}

int CEncodeOptParametersPage::StoreOutputFolder()
{
    m_pGrid->EndEdit();
    std::string strFolder = Trim(m_pFolder->text().toStdString());
    if (strFolder.empty())
        strFolder = Manager().Get_strOutputPath();
    SanitizePathName(strFolder, '_', false);
    // When nothing differs, the directories are still created and 1 is returned without saving
    // settings.
    if (EqualNoCase(strFolder, m_strStoredFolder) && EqualNoCase(strFolder, Manager().Get_strOutputPath())) {
        CDVDProject::CreateAllDirectories(strFolder);
        return 1;
    }
    m_strStoredFolder = strFolder;
    Manager().Set_strOutputPath(strFolder);
    CAVOutputProfileSettings& settings = GetAppSettings().m_avOutputProfile;
    settings.m_strOutputFolder = Manager().Get_strOutputPath();
    settings.Save();
    m_pFolder->setText(QString::fromStdString(strFolder));
    CDVDProject::CreateAllDirectories(strFolder);
    // Both paths return 1, which is the result of a WM_STORE_OUTPUT_FOLDER message.
    return 1;
}

void CEncodeOptParametersPage::RefreshGrid()
{
    m_pGrid->Reset();
    if (m_pProfile)
        FillParameterGrid(*m_pProfile, *m_pGrid);
    m_pGrid->update();
}

LRESULT CEncodeOptParametersPage::OnMessage(CMessage& message)
{
    switch (message.nMessage) {
    case WM_RELOAD_PROFILE_LIST: ReloadProfileList(); return 0;
    case WM_STORE_OUTPUT_FOLDER: return StoreOutputFolder();
    default: return 0;
    }
}

void CEncodeOptParametersPage::ReloadProfileList()
{
    {
        // Clearing with signals blocked stops OnProfileChosen from running against an empty list.
        const QSignalBlocker blocker(m_pProfiles);
        m_pProfiles->clear();
    }
    const bool bBluRay = CDVDProject::GetEmOutputType() == _EmOutputType::BluRay;
    // These are the folder and profile controls created in the constructor with these ids; in
    // Blu-ray mode the profile is fixed, so they are disabled.
    for (QWidget* pCtrl : {ui::FindCtrl(this, 1561), ui::FindCtrl(this, 1194), ui::FindCtrl(this, 1195),
                           ui::FindCtrl(this, 1196), ui::FindCtrl(this, 1562), ui::FindCtrl(this, 1210)})
        pCtrl->setEnabled(!bBluRay);
    int nSelect = -1;
    if (bBluRay) {
        if (CAVOutputProfile* pProfile = Project() ? Project()->Get_pProfileBlueRay() : nullptr) {
            const QSignalBlocker blocker(m_pProfiles);
            m_pProfiles->addItem(QString::fromStdString(pProfile->Get_strFormatDescLong()),
                                 QVariant::fromValue(static_cast<void*>(pProfile)));
            nSelect = 0;
        }
    } else if (CAVOutputProfileGroup* pGroup = Manager().Get_pActiveProfileGroup()) {
        const QSignalBlocker blocker(m_pProfiles);
        for (int i = 0; i < pGroup->Get_nProfileCount(); ++i) {
            CAVOutputProfile* pProfile = pGroup->Get_pProfileArray(i);
            m_pProfiles->addItem(QString::fromStdString(pProfile->Get_strFormatDescLong()),
                                 QVariant::fromValue(static_cast<void*>(pProfile)));
        }
        nSelect = pGroup->Get_nActiveAVOutputProfileIndex();
    }
    // With no Blu-ray profile, no active group or a negative active index, no row is selected and
    // the grid keeps its contents.
    if (nSelect < 0)
        return;
    {
        const QSignalBlocker blocker(m_pProfiles);
        m_pProfiles->setCurrentIndex(nSelect);
    }
    // The handler is called directly because the index change above was blocked.
    OnProfileChosen();
}

void CEncodeOptParametersPage::OnProfileChosen()
{
    auto* pProfile = static_cast<CAVOutputProfile*>(m_pProfiles->currentData().value<void*>());
    // A null pointer here means no current row; choosing the same profile again changes nothing.
    if (!pProfile || pProfile == m_pProfile)
        return;
    m_pProfile = pProfile;
    if (CDVDProject::GetEmOutputType() != _EmOutputType::BluRay) {
        if (CAVOutputProfileGroup* pGroup = Manager().Get_pActiveProfileGroup())
            pGroup->Set_pActiveAVOutputProfile(pProfile);
        // Only non-Blu-ray profiles become the group's active profile and are reset before the
        // grid is refilled.
        pProfile->Reset();
    }
    RefreshGrid();
}

void CEncodeOptParametersPage::OnParameterChanged(QTreeWidgetItem* pRow)
{
    bool bChanged = false;
    // The change is applied to the profile found now through EditedProfile.
    if (CAVOutputProfile* pProfile = EditedProfile())
        ApplyParameterChange(*pProfile, *m_pGrid, pRow, bChanged);
}

void CEncodeOptParametersPage::OnAntiFlickerClicked()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    const int bAntiFlicker = m_pAntiFlicker->isChecked() ? 1 : 0;
    int32_t& stored = pProject->GetOptionsData()->optTVData.bAntiFlicker;
    // An unchanged value returns early, so clicking does not mark encodes dirty unless the flag
    // really changed.
    if (stored == bAntiFlicker)
        return;
    stored = bAntiFlicker;
    pProject->SetAllEncodeDirty();
}

void CEncodeOptParametersPage::OnBrowse()
{
    // The typed folder is stored first, so the dialog starts there and the text survives a
    // cancelled dialog.
    StoreOutputFolder();
    if (const std::optional<std::string> chosen = m_shell.ChooseFolder(m_strStoredFolder, this)) {
        m_pFolder->setText(QString::fromStdString(*chosen));
        StoreOutputFolder();
    }
}

void CEncodeOptParametersPage::OnOpen()
{
    StoreOutputFolder();
    OpenExistingFolder(m_shell, m_strStoredFolder);
}
