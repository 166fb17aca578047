/*
 * Builds the burn page: the output-format list, the burn and image targets, recorder, quality and
 * padding controls, and a container of five option pages stacked in one place. Skin-owned bars
 * (tab bars, start buttons, load/eject and image-file buttons) are reparented into the page and
 * report clicks as window messages, which event passes to OnMessage. Choosing a format calls
 * ShowOutputType, which writes the global output type, swaps the tab and start bars, shows the
 * matching option page and enables or disables the disc controls. Project settings are read from
 * the global CDVDProject and the recorder settings; most handlers write their changes straight
 * back to these.
 */
#include "burnview/page_burn.h"

#include "burnview/burn_opt_recorder.h"
#include "burnview/burn_opt_udf.h"
#include "burnview/burn_opt_web_album_page.h"
#include "burnview/burn_option_tv.h"
#include "burnview/burning_engines.h"
#include "burnview/encode_opt_parameters_page.h"
#include "burnview/job_start_host.h"
#include "burnview/output_folder.h"
#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/flat_combo_box.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/skin_tool_bar.h"
#include "jobdialogs/encode_video_dlg.h"
#include "jobdialogs/web_album_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Both start bars are bound at this size into one place, so swapping them leaves the layout
// unchanged.
constexpr int kStartBarWidth = 160, kStartBarHeight = 60;

// The fixed items of the output-format list: the output type and the string id of its text.
constexpr std::pair<_EmOutputType, uint32_t> kFixedOutputs[] = {{_EmOutputType::DVD, 57438},
                                                                {_EmOutputType::VCD, 57439},
                                                                {_EmOutputType::SVCD, 57440},
                                                                {_EmOutputType::BluRay, 289},
                                                                {_EmOutputType::WebAlbum, 270}};

// Shared recorder settings; each writer here follows its change with the matching Save call.
CRecorderSettings& Recorder()
{
    return GetAppSettings().m_recorder;
}

// Takes the skin's bar into the place, keeping the bar's size unless one is given.
void Bind(QWidget* pBar, QWidget* pPlace, QSize size = {})
{
    // A skin that has no such bar leaves the place empty.
    if (!pBar)
        return;
    pBar->setParent(pPlace);
    // A default QSize is invalid, so a bar bound without a size keeps its size hint.
    pBar->setGeometry(QRect(QPoint(0, 0), size.isValid() ? size : pBar->sizeHint()));
    pBar->show();
}

} // namespace

CPageBurn::CPageBurn(const BurnViewServices& services, QWidget* pParent)
    : QWidget(pParent), m_shell(services.shell), m_engines(services.engines), m_mainSkin(services.mainSkin),
      m_minorSkin(services.minorSkin), m_webAlbumStyles(services.webAlbumStyles), m_jobHost(services.jobHost)
{
    TheLog().WriteLine("Burn Disc Page begin to initalize ...");
    ui::SetCtrlId(this, IDD);
    // The controls must exist before LocalizeDialog, and BindBars needs the start, load/eject,
    // image and tab places they create.
    resize(sizeHint());
    CreateControls();
    LocalizeDialog(this, IDD);
    if (CDVDProject* pProject = Project())
        pProject->GetOptionsData()->optRecorderData.nDriverMode = Recorder().m_nDriverMode;
    BindBars();

    m_pUDF = new CBurnOptUDF(m_shell, m_pContainerPlace);
    m_pTV = new CBurnOptionTV(CBurnOptionTV::Mode::Project, m_pContainerPlace);
    m_pRecorder = new CBurnOptRecorder(m_pContainerPlace);
    m_pParameters = new CEncodeOptParametersPage(m_shell, m_pContainerPlace);
    m_pWebAlbum = new CBurnOptWebAlbumPage(m_webAlbumStyles, m_shell, m_pContainerPlace);
    auto* pPages = new QGridLayout(m_pContainerPlace);
    pPages->setContentsMargins(0, 0, 0, 0);
    // All five pages share grid cell (0,0) and start hidden; the container makes one of them
    // visible at a time.
    for (QWidget* pPage : std::initializer_list<QWidget*>{m_pUDF, m_pTV, m_pRecorder, m_pParameters, m_pWebAlbum}) {
        pPage->hide();
        pPages->addWidget(pPage, 0, 0);
        m_container.AddPage(pPage);
    }
    m_container.ShowPage(kPageUDF);

    // The recorder page sends its notices to this page, and SelectBurningEngine runs before
    // UpdateEngineControls so the controls show the selected engine.
    m_pRecorder->SetNotifyWindow(this);
    SelectBurningEngine();
    m_pRecorder->UpdateEngineControls();
    // Last, because it reaches the recorder page and the tab and start bars through
    // UpdateOutputFormatCombo.
    InitValues();
    TheLog().WriteLine("Burn Disc Page finish to initalize ...");
}

CPageBurn::~CPageBurn()
{
    // Engine release and saving the recorder settings both happen before the bars are detached.
    ReleaseBurningEngines();
    Recorder().Save();
    // The bars are the skin's: they outlive the view.
    for (QWidget* pBar : std::initializer_list<QWidget*>{m_pBurnToolBar, m_pEncodeToolBar, m_pDiscStartBar,
                                                         m_pFileStartBar, m_pImageFileBar, m_pLoadEjectBar})
        if (pBar) {
            pBar->hide();
            // Without a parent, the bars are not deleted with this page as Qt children would be.
            pBar->setParent(nullptr);
        }
}

CDVDProject* CPageBurn::Project() const
{
    return CDVDProject::GetGlobalDVDProject();
}

void CPageBurn::CreateControls()
{
    // Each control gets its numeric control id through MakeCtrl, the id used by LocalizeDialog.
    m_pOutputFormat = MakeCtrl<CFlatComboBox>(1243, ui::FormatGroupSkinOf(m_minorSkin.m_formatGroup));
    m_pBurn = MakeCtrl<QCheckBox>(1199, "Burn to DVD+R/RW DVD-R/RW  CD-R/RW");
    m_pImage = MakeCtrl<QCheckBox>(1203, "Create Disc Image File:");
    m_pImagePath = MakeCtrl<QLineEdit>(1204);
    m_pImageBrowse = MakeCtrl<QPushButton>(1266, "...");
    m_pImageBrowse->setFixedWidth(28);
    m_pRecorderLabel = MakeCtrl<QLabel>(1036, "DVD / CD Recorder:");
    m_pRecorders = MakeCtrl<QComboBox>(1028);
    m_pNeroDrives = MakeCtrl<QComboBox>(1351);
    // The Nero drive list starts hidden, though it keeps its place in the recorder row.
    m_pNeroDrives->hide();
    m_pQualityLabel = MakeCtrl<QLabel>(1037, "Video Encoding Quality:");
    m_pQuality = MakeCtrl<QComboBox>(1029);
    m_pQuality->addItems({QString::fromStdString(TranslateDictionary("High quality, faster encoding speed")),
                          QString::fromStdString(TranslateDictionary("Excellent quality, slower encoding speed"))});
    m_pPadding = MakeCtrl<QCheckBox>(1498, "Enable DVD Padding Mode");
    // The target checks show their whole texts; the lists beside them give way (their popups show all).
    for (QCheckBox* pCheck : {m_pBurn, m_pImage})
        pCheck->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (QComboBox* pList : {static_cast<QComboBox*>(m_pOutputFormat), m_pQuality, m_pRecorders}) {
        pList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The lists can shrink to about ten characters, so the checks beside them keep room for
        // their whole texts.
        pList->setMinimumContentsLength(10);
    }
    m_pImageBarPlace = MakeCtrl<QWidget>(1303);
    m_pImageBarPlace->setFixedSize(36, 22);
    m_pLoadEjectPlace = MakeCtrl<QWidget>(1302);
    m_pLoadEjectPlace->hide();
    m_pStartPlace = MakeCtrl<QWidget>(1245);
    m_pStartPlace->setFixedSize(kStartBarWidth, kStartBarHeight);
    m_pTabPlace = MakeCtrl<QWidget>(1138);
    // The filter is the only thing that places the tool bars. They are children of the page, not
    // of this place.
    m_pTabPlace->installEventFilter(this);
    m_pContainerPlace = MakeCtrl<QWidget>(1064);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(14, 12, 18, 10);
    pLayout->addWidget(MakeCtrl<QLabel>(1157, "Output Format:"), 0, 0);
    pLayout->addWidget(m_pOutputFormat, 0, 1, 1, 3);
    // The start place spans rows 0 to 2 in the last column, pinned top right.
    pLayout->addWidget(m_pStartPlace, 0, 4, 3, 1, Qt::AlignRight | Qt::AlignTop);
    pLayout->addWidget(m_pBurn, 1, 0);
    // The recorder row lies across the columns of the image row: its label must not widen the image
    // path's column, or the burn check's text is cut.
    auto* pRecorderRow = new QHBoxLayout;
    pRecorderRow->addWidget(m_pRecorderLabel);
    pRecorderRow->addWidget(m_pRecorders, 1);
    pRecorderRow->addWidget(m_pNeroDrives, 1);
    pRecorderRow->addWidget(m_pLoadEjectPlace);
    pLayout->addLayout(pRecorderRow, 1, 1, 1, 3);
    pLayout->addWidget(m_pImage, 2, 0);
    pLayout->addWidget(m_pImagePath, 2, 1, 1, 2);
    auto* pImageButtons = new QHBoxLayout;
    pImageButtons->addWidget(m_pImageBrowse);
    pImageButtons->addWidget(m_pImageBarPlace);
    pLayout->addLayout(pImageButtons, 2, 3);
    pLayout->addWidget(m_pQualityLabel, 3, 0);
    pLayout->addWidget(m_pQuality, 3, 1, 1, 2);
    pLayout->addWidget(m_pPadding, 3, 3, 1, 2);
    pLayout->addWidget(m_pTabPlace, 4, 0, 1, 5);
    pLayout->addWidget(m_pContainerPlace, 5, 0, 1, 5);
    // Column 2 takes the spare width, and row 5, the option pages, the spare height.
    pLayout->setColumnStretch(2, 1);
    pLayout->setRowStretch(5, 1);

    connect(m_pOutputFormat, &QComboBox::currentIndexChanged, this, [this](int n) { OnOutputFormatChosen(n); });
    connect(m_pRecorders, &QComboBox::currentIndexChanged, this, [this](int n) { OnRecorderChosen(n); });
    connect(m_pNeroDrives, &QComboBox::currentIndexChanged, this, [this](int n) { OnNeroDriveChosen(n); });
    connect(m_pQuality, &QComboBox::currentIndexChanged, this, [this](int n) { OnQualityChosen(n); });
    // Padding is saved the moment it is clicked, not when the page closes.
    connect(m_pPadding, &QCheckBox::clicked, this, [this](bool bOn) {
        Recorder().m_bPaddingDVD = bOn ? 1 : 0;
        Recorder().SavePaddingDVD();
    });
    connect(m_pBurn, &QCheckBox::clicked, this, [this] { OnBurnOrImageClicked(); });
    connect(m_pImage, &QCheckBox::clicked, this, [this] { OnBurnOrImageClicked(); });
    connect(m_pImageBrowse, &QPushButton::clicked, this, [this] { ChooseImageFile(); });
}

void CPageBurn::BindBars()
{
    // Each bar posts its message to this window, and OnMessage reads the button index from wParam.
    const HWND hView = ui::WindowHandle(this);
    m_pDiscStartBar = m_mainSkin.GetBurnButtonBar();
    m_pDiscStartBar->SetNotifyMessage(hView, WM_START_BUTTON);
    m_pDiscStartBar->EnableToolTip(0);
    Bind(m_pDiscStartBar, m_pStartPlace, {kStartBarWidth, kStartBarHeight});
    m_pFileStartBar = &m_minorSkin.m_encodeButton;
    m_pFileStartBar->SetNotifyMessage(hView, WM_START_BUTTON);
    m_pFileStartBar->EnableToolTip(IDS_BURN_NOW);
    Bind(m_pFileStartBar, m_pStartPlace, {kStartBarWidth, kStartBarHeight});
    // Both start bars sit in one place; the file start bar stays hidden until ShowOutputType picks
    // a non-disc format.
    m_pFileStartBar->hide();

    m_pLoadEjectBar = &m_minorSkin.m_burnPageLoadEjectButton;
    m_pLoadEjectBar->SetNotifyMessage(hView, WM_LOAD_EJECT_BUTTON);
    m_pLoadEjectBar->EnableToolTip(IDS_LOAD_EJECT_CD);
    Bind(m_pLoadEjectBar, m_pLoadEjectPlace);
    // The place takes the bar's own size, so the recorder row leaves room for it.
    m_pLoadEjectPlace->setFixedSize(m_pLoadEjectBar->sizeHint());
    m_pImageFileBar = &m_minorSkin.m_burnPageBrowserButton;
    m_pImageFileBar->SetNotifyMessage(hView, WM_IMAGE_FILE_BUTTON);
    m_pImageFileBar->EnableToolTip(IDS_SET_DISC_IMAGE_FILE);
    // The image-file bar fills its fixed 36x22 place.
    Bind(m_pImageFileBar, m_pImageBarPlace, m_pImageBarPlace->size());

    m_pBurnToolBar = m_mainSkin.GetBurnToolBar();
    m_pBurnToolBar->SetNotify(hView, WM_BURN_TAB_SELECTED);
    m_pEncodeToolBar = m_mainSkin.GetEncodeToolBar();
    m_pEncodeToolBar->SetNotify(hView, WM_ENCODE_TAB_SELECTED);
    for (CSkinToolBar* pBar : {m_pBurnToolBar.data(), m_pEncodeToolBar.data()})
        pBar->setParent(this);
    // The tab place takes the taller of the tab height and the bar's size hint, so the bars placed
    // over it are not clipped.
    m_pTabPlace->setFixedHeight(std::max(m_pBurnToolBar->GetTabHeight(), m_pBurnToolBar->sizeHint().height()));
    m_pEncodeToolBar->hide();
    m_pBurnToolBar->show();
    // The burn tab bar starts visible, on its first tab.
    m_pBurnToolBar->SetCurSel(0);
}

void CPageBurn::InitValues()
{
    ShowProjectTargets();
    FillOutputFormatCombo();
    {
        // Blocks the handlers while setting the stored values, so loading neither marks the
        // encodes dirty nor saves the settings again.
        const QSignalBlocker blockers[] = {QSignalBlocker(m_pQuality), QSignalBlocker(m_pNeroDrives)};
        // The encoding engine number is the quality index, the inverse of OnQualityChosen's
        // mapping.
        m_pQuality->setCurrentIndex(static_cast<int>(CDVDProject::GetEmVideoEncodeEngine()));
        const int nDrive = Recorder().m_nCurrentNeroDrive;
        // A saved drive index outside the list is ignored, and the list keeps its current item.
        if (nDrive >= 0 && nDrive < m_pNeroDrives->count())
            m_pNeroDrives->setCurrentIndex(nDrive);
    }
    // setChecked does not emit clicked, so loading does not save padding again.
    m_pPadding->setChecked(Recorder().m_bPaddingDVD != 0);
    UpdateOutputFormatCombo();
}

// Rebuilds the format list: the fixed outputs first, then one item per profile group, with signals
// blocked so no rebuild counts as a user choice.
void CPageBurn::FillOutputFormatCombo()
{
    const QSignalBlocker blocker(m_pOutputFormat);
    m_pOutputFormat->clear();
    for (const auto& [type, nTextId] : kFixedOutputs) {
        const OutputFormatItem item{type, nullptr};
        m_pOutputFormat->AddFormat(QString::fromStdString(LoadLangString(nTextId)), &item, static_cast<int>(type));
    }
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i) {
        CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(i);
        const OutputFormatItem item{_EmOutputType::VideoFile, pGroup};
        m_pOutputFormat->AddFormat(QString::fromStdString(pGroup->Get_strGroupDesc()), &item,
                                   static_cast<int>(_EmOutputType::VideoFile));
        // Only profile-group items get a group id at UserRole+1. ItemAt reads -1 for the fixed
        // items.
        m_pOutputFormat->setItemData(m_pOutputFormat->count() - 1, pGroup->Get_nID(), Qt::UserRole + 1);
    }
    // With no match, the first item is selected.
    m_pOutputFormat->setCurrentIndex(FindOutputItem().value_or(0));
}

// The item of the project's output type: for a video file, the item of the active profile group,
// by its identifier (a reload of the groups makes new ones).
std::optional<int> CPageBurn::FindOutputItem() const
{
    const _EmOutputType type = CDVDProject::GetEmOutputType();
    const CAVOutputProfileGroup* pActive = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup();
    for (int i = 0; i < m_pOutputFormat->count(); ++i) {
        // i is within range here, so ItemAt always returns an item.
        const OutputItem item = *ItemAt(i);
        // For a video file with active group id 7, only the item whose group id is 7 matches. With
        // no active group, no video-file item matches.
        if (item.type == type && (type != _EmOutputType::VideoFile || (pActive && item.nGroupId == pActive->Get_nID())))
            return i;
    }
    return std::nullopt;
}

// An index outside the list, such as -1 for no selection, gives no item.
std::optional<CPageBurn::OutputItem> CPageBurn::ItemAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_pOutputFormat->count())
        return std::nullopt;
    const QVariant group = m_pOutputFormat->itemData(nIndex, Qt::UserRole + 1);
    // The type is read from the item's Qt::UserRole data, the default role of itemData.
    return OutputItem{static_cast<_EmOutputType>(m_pOutputFormat->itemData(nIndex).toInt()),
                      group.isValid() ? group.toInt() : -1};
}

// Selects the project's current format without emitting signals, then shows it as not chosen,
// which leaves the stored format as it is. With no match, the first item is selected but not
// shown.
void CPageBurn::UpdateOutputFormatCombo()
{
    if (const std::optional<int> found = FindOutputItem()) {
        {
            const QSignalBlocker blocker(m_pOutputFormat);
            m_pOutputFormat->setCurrentIndex(*found);
        }
        ShowOutputType(*ItemAt(*found), false);
    } else if (m_pOutputFormat->count() > 0) {
        const QSignalBlocker blocker(m_pOutputFormat);
        m_pOutputFormat->setCurrentIndex(0);
    }
    // The speed list is refilled in every case, even when no item matched.
    m_pRecorder->RefillSpeedList();
}

void CPageBurn::OnOutputFormatChosen(int nIndex)
{
    const std::optional<OutputItem> item = ItemAt(nIndex);
    if (!item)
        return;
    // Choosing VCD always shows a tip first.
    if (item->type == _EmOutputType::VCD)
        m_shell.Ask(
            {IDS_VCD_STILLS_TIP, LoadLangString(IDS_VCD_STILLS_TIP), "Tips", EBoxIcon::Information, EBoxButtons::Ok});
    ShowOutputType(*item, true);
    // The main window is told that the disc content changed after the new type is in place.
    PostToMainWindow(WM_DISC_CONTENT_CHANGED);
}

void CPageBurn::ShowOutputType(const OutputItem& item, bool bChosen)
{
    // Disc formats write the project's disc format and the global type only on a user choice, then
    // show the burn bars and the page of the current burn tab.
    if (IsDiscOutputType(item.type)) {
        if (bChosen) {
            if (CDVDProject* pProject = Project())
                pProject->SetOutputDiscFormat(static_cast<int>(item.type));
            CDVDProject::SetEmOutputType(item.type);
            m_pRecorder->RefillSpeedList();
        }
        m_pBurnToolBar->show();
        m_pEncodeToolBar->hide();
        m_pDiscStartBar->show();
        m_pFileStartBar->hide();
        ShowOptionPage(m_pBurnToolBar->GetCurSel());
        EnableOutputControls(true);
        return;
    }
    m_pEncodeToolBar->show();
    m_pBurnToolBar->hide();
    // Web album output gets its own page; every other non-disc type gets the parameters page.
    ShowOptionPage(item.type == _EmOutputType::WebAlbum ? kPageWebAlbum : kPageParameters);
    m_pDiscStartBar->hide();
    m_pFileStartBar->show();
    if (bChosen && item.type == _EmOutputType::VideoFile) {
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        // Makes active the group whose id the chosen item carries.
        for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i)
            if (CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(i); pGroup->Get_nID() == item.nGroupId)
                manager.Set_pActiveProfileGroup(pGroup);
    }
    // Besides a user choice, a Blu-ray item reaching this branch sets the type even when only
    // redisplayed.
    if (bChosen || item.type == _EmOutputType::BluRay)
        CDVDProject::SetEmOutputType(item.type);
    // The parameters page reloads its profile list for every non-disc type except web album.
    if (item.type != _EmOutputType::WebAlbum)
        ui::SendMessage(m_pParameters, WM_RELOAD_PROFILE_LIST, 0, 0);
    EnableOutputControls(false);
}

void CPageBurn::ShowOptionPage(int nPage)
{
    // When the container does not show the page, the tab bars are left as they are.
    if (!m_container.ShowPage(nPage))
        return;
    // Pages up to kPageRecorder are burn tabs, where the page number is the tab index. Every later
    // page belongs to the single encode tab.
    if (nPage <= kPageRecorder)
        m_pBurnToolBar->SetCurSel(nPage);
    else
        m_pEncodeToolBar->SetCurSel(0);
}

void CPageBurn::UpdateTargetControls()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    // The controls mirror the project's recorder options: the recorder list follows the burn check
    // and the image path follows the image check.
    const _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    m_pBurn->setChecked(options.bOutputBurnDVD != 0);
    m_pRecorders->setEnabled(options.bOutputBurnDVD != 0);
    m_pImage->setChecked(options.bOutputDiscImage != 0);
    m_pImagePath->setEnabled(options.bOutputDiscImage != 0);
    if (m_pImageFileBar)
        m_pImageFileBar->EnableButton(0, true);
    if (m_pImageFileBar && options.bOutputDiscImage == 0)
        m_pImageFileBar->DisableButton(0, true);
}

void CPageBurn::ShowProjectTargets()
{
    ChooseImageWithoutRecorder();
    UpdateTargetControls();
    if (CDVDProject* pProject = Project())
        m_pImagePath->setText(QString::fromStdString(pProject->GetOptionsData()->optRecorderData.szISOFileName));
}

void CPageBurn::EnableOutputControls(bool bOn)
{
    // These controls follow bOn directly; the recorder list and image path also need their checks
    // below.
    for (QWidget* pCtrl : std::initializer_list<QWidget*>{m_pRecorderLabel, m_pBurn, m_pNeroDrives, m_pImage,
                                                          m_pImageBrowse, m_pQualityLabel, m_pQuality, m_pPadding}) {
        pCtrl->setEnabled(bOn);
        pCtrl->update();
    }
    // With bOn true and burn unchecked, the recorder list stays disabled.
    m_pRecorders->setEnabled(bOn && m_pBurn->isChecked());
    m_pImagePath->setEnabled(bOn && m_pImage->isChecked());
}

void CPageBurn::OnBurnOrImageClicked()
{
    if (CDVDProject* pProject = Project()) {
        _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
        // The check states go into the project first, then UpdateTargetControls reads them back to
        // set the dependent controls.
        options.bOutputBurnDVD = m_pBurn->isChecked() ? 1 : 0;
        options.bOutputDiscImage = m_pImage->isChecked() ? 1 : 0;
    }
    UpdateTargetControls();
}

void CPageBurn::OnQualityChosen(int nIndex)
{
    if (nIndex < 0)
        return;
    // Two qualities give engines 0 and 1; an index of 3 would also give 1.
    const int nEngine = nIndex % 2;
    CDVDProject::SetEmVideoEncodeEngine(nEngine);
    // For an empty project, SetAllEncodeDirty is not called.
    if (CDVDProject* pProject = Project(); pProject && !pProject->Get_bEmpty())
        pProject->SetAllEncodeDirty();
    Recorder().m_nVideoEncodingQuality = nEngine;
    Recorder().SaveVideoEncodingQuality();
}

void CPageBurn::ChooseImageFile()
{
    // The path is cleared before the chooser opens, so cancelling leaves it empty.
    m_pImagePath->clear();
    // The chooser gets bIso true only when the project's disc format is DVD.
    const bool bIso = Project() && Project()->GetOutputDiscFormat() == EDiscFormat::DVD;
    if (const std::optional<std::string> chosen = m_shell.ChooseImageFile(this, bIso))
        m_pImagePath->setText(QString::fromStdString(*chosen));
}

std::string CPageBurn::GetImagePath() const
{
    return m_pImagePath->text().toStdString();
}

bool CPageBurn::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    auto* pMessage = static_cast<ui::MessageEvent*>(pEvent);
    // Every app message is marked handled, including unknown ones, for which OnMessage answers 0.
    pMessage->SetResult(OnMessage(pMessage->Message()));
    return true;
}

LRESULT CPageBurn::OnMessage(CMessage& message)
{
    switch (message.nMessage) {
    // The only message answered with 1, after the page takes the area it is given.
    case WM_PAGE_AREA: setGeometry(PlacedRect(message.wParam, message.lParam)); return 1;
    case WM_PROJECT_LOADED:
        ui::SendMessage(m_pParameters, WM_RELOAD_PROFILE_LIST, 0, 0);
        // The profile groups may have been loaded again: the list names the current ones.
        FillOutputFormatCombo();
        // The opened project's targets replace the last project's, or a start would store those over them.
        ShowProjectTargets();
        // Runs after the list refill and targets, so it finds the new project's format among the
        // current items.
        UpdateOutputFormatCombo();
        m_pUDF->LoadFromProject();
        m_pTV->LoadFromProject();
        m_pRecorder->LoadFromProject();
        return 0;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, IDD);
        FillOutputFormatCombo();
        update();
        return 0;
    case WM_BURN_TAB_SELECTED:
        // Only burn-tab indices open a page; larger values are ignored.
        if (message.wParam <= kPageRecorder)
            ShowOptionPage(static_cast<int>(message.wParam));
        return 0;
    case WM_ENCODE_TAB_SELECTED:
        // The encode bar's only tab, index 0, opens the page for the current non-disc type; other
        // types open nothing.
        if (message.wParam == 0 && CDVDProject::GetEmOutputType() == _EmOutputType::VideoFile)
            ShowOptionPage(kPageParameters);
        else if (message.wParam == 0 && CDVDProject::GetEmOutputType() == _EmOutputType::WebAlbum)
            ShowOptionPage(kPageWebAlbum);
        return 0;
    case WM_START_BUTTON:
        if (message.wParam == 0)
            OnButtonBurnWrite();
        return 0;
    case WM_IMAGE_FILE_BUTTON:
        if (message.wParam == 0)
            ChooseImageFile();
        return 0;
    case WM_LOAD_EJECT_BUTTON:
        // The load/eject bar's button 0 loads the tray and button 1 ejects it.
        if (message.wParam == 0)
            LoadTray();
        else if (message.wParam == 1)
            EjectTray();
        return 0;
    case WM_ENGINE_SETTINGS_CHANGED: OnEngineSettingsChanged(); return 0;
    case WM_NO_RECORDER_FOUND: OnNoRecorderFound(); return 0;
    case WM_VIDEO_FILES_MADE:
        // Opening the folder also creates it when missing, through OpenOutputFolder.
        if (CDVDProject* pProject = Project())
            OpenOutputFolder(*pProject, m_shell);
        return 0;
    case WM_WEBALBUM_OPEN_INDEX: OpenExistingFile(m_shell, message.payload); return 0;
    default: return 0;
    }
}

void CPageBurn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintRoundedPage(painter, *this, SkinColourRaised(4), SkinColour(4));
}

// The tab bars lie over their place, widened to the view.
bool CPageBurn::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The event is still passed on after the bars are placed.
    if (pWatched == m_pTabPlace && (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize))
        PlaceToolBars();
    return QWidget::eventFilter(pWatched, pEvent);
}

void CPageBurn::PlaceToolBars()
{
    for (CSkinToolBar* pBar : {m_pBurnToolBar.data(), m_pEncodeToolBar.data()})
        if (pBar)
            pBar->setGeometry(4, m_pTabPlace->y(), width() - 4 - 14, m_pTabPlace->height());
}
