/*
 * The page where a video-file output is set up: a list of the profile manager's groups, the
 * parameters page in a container, and the skin's start bar, which it borrows. Choosing a group
 * makes it the manager's active group and sets the output type to VideoFile; the parameters page
 * is then told to reload its list, and the main window hears that the disc content changed. Start
 * button 0 checks the project, marks photo albums with changed photos, has the parameters page
 * store the output folder, and hands the job to the launcher. When the launcher reports the files
 * made, their folder is opened. The container page keeps the fixed-size page centred.
 */
#include "burnview/album_video_profile_page.h"

#include "burnview/encode_opt_parameters_page.h"
#include "burnview/output_folder.h"
#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/single_flag.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "ui/bitmap_tab_static.h"
#include "ui/cool_button_bar.h"
#include "ui/message_event.h"
#include "jobdialogs/encode_video_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

CAVOutputProfileManager& Manager()
{
    return CDVDProject::GetAVOutputProfileManager();
}

} // namespace

// The position is centred, then raised by 20 px when the top margin is over 20, and y never goes
// below 0 (x is not clamped). Example: container 800x600 and page 720x480 give x 40 and y 60-20 =
// 40. A 500 px high container gives y 10, which is left as it is.
QPoint CentredProfilePagePos(QSize container, QSize page)
{
    int y = (container.height() - page.height()) / 2;
    if (y > 20)
        y -= 20;
    return {(container.width() - page.width()) / 2, std::max(0, y)};
}

CAlbumVideoProfilePage::CAlbumVideoProfilePage(IViewShell& shell, CCoolButtonBar* pStartBar, CQRXSingleFlag& startFlag,
                                               FormatGroupSkin formats, QWidget* pParent)
    : QWidget(pParent), m_shell(shell), m_pStartBar(pStartBar), m_startFlag(startFlag),
      m_pGroups(MakeCtrl<CFlatComboBox>(1243, std::move(formats))),
      m_pFormatLabel(MakeCtrl<QLabel>(1157, "Output Format:")), m_pTabStrip(MakeCtrl<CBitmapTabStatic>(1139)),
      m_pContainerPlace(MakeCtrl<QWidget>(1064)), m_pParameters(new CEncodeOptParametersPage(shell, m_pContainerPlace))
{
    // The page's own id is also the id its dialog texts are localised under.
    ui::SetCtrlId(this, IDD);
    setFixedSize(720, 480);
    // The page gives its tab strip no tabs: shown, the empty strip would only lay a band of its own
    // colour over the frame's top edge.
    m_pTabStrip->setParent(this);
    m_pTabStrip->hide();
    // The place is the same 160x60 as the geometry the start bar is given below.
    auto* pStartPlace = MakeCtrl<QWidget>(1246);
    pStartPlace->setFixedSize(160, 60);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(8, 8, 8, 8);
    pLayout->addWidget(m_pFormatLabel, 0, 0);
    pLayout->addWidget(m_pGroups, 0, 1);
    pLayout->addWidget(pStartPlace, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
    pLayout->addWidget(m_pContainerPlace, 2, 0, 1, 3);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(2, 1);
    (new QGridLayout(m_pContainerPlace))->addWidget(m_pParameters, 0, 0);

    LocalizeDialog(this, IDD);
    FillGroupList();
    if (m_pStartBar) {
        m_pStartBar->setParent(pStartPlace);
        // The bar's clicks come back to this page as WM_START_BUTTON, with the button index in
        // wParam; event() acts only on index 0.
        m_pStartBar->SetNotifyMessage(ui::WindowHandle(this), WM_START_BUTTON);
        m_pStartBar->EnableToolTip(IDS_BURN_NOW);
        m_pStartBar->setGeometry(0, 0, 160, 60);
        m_pStartBar->show();
    }
    m_container.AddPage(m_pParameters);
    m_container.ShowPage(0);
    // This is connected after the first fill, so the initial selection neither changes the output
    // type nor posts to the main window.
    connect(m_pGroups, &QComboBox::currentIndexChanged, this, [this](int n) { OnGroupChosen(n); });
}

CAlbumVideoProfilePage::~CAlbumVideoProfilePage()
{
    // The bar is the skin's: it outlives the page.
    if (m_pStartBar)
        m_pStartBar->setParent(nullptr);
}

void CAlbumVideoProfilePage::FillGroupList()
{
    m_pFormatLabel->setFont(font());
    // Refilling with signals blocked keeps OnGroupChosen from running. That handler would force
    // the output type to VideoFile and post a content change for every item added.
    const QSignalBlocker blocker(m_pGroups);
    m_pGroups->clear();
    CAVOutputProfileManager& manager = Manager();
    for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i) {
        CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(i);
        const OutputFormatItem item{_EmOutputType::VideoFile, pGroup};
        m_pGroups->AddFormat(QString::fromStdString(pGroup->Get_strGroupDesc()), &item,
                             QVariant::fromValue(static_cast<void*>(pGroup)));
    }
    // A fill makes the first group the active one, so the list and the manager agree from here on.
    if (manager.Get_nProfileGroupCount() > 0)
        manager.Set_pActiveProfileGroup(manager.Get_pProfileGroupArray(0));
    int nSelect = 0;
    if (CDVDProject::GetEmOutputType() == _EmOutputType::VideoFile)
        for (int i = 0; i < m_pGroups->count(); ++i)
            if (m_pGroups->itemData(i).value<void*>() == manager.Get_pActiveProfileGroup())
                nSelect = i;
    // With no groups the index is -1, so the combo shows nothing and no group is active.
    m_pGroups->setCurrentIndex(m_pGroups->count() > 0 ? nSelect : -1);
}

void CAlbumVideoProfilePage::OnGroupChosen(int nIndex)
{
    // A negative index means nothing is selected; the manager and the output type are left as they
    // are.
    if (nIndex < 0)
        return;
    auto* pGroup = static_cast<CAVOutputProfileGroup*>(m_pGroups->itemData(nIndex).value<void*>());
    Manager().Set_pActiveProfileGroup(pGroup);
    CDVDProject::SetEmOutputType(_EmOutputType::VideoFile);
    // This is sent, not posted, so the parameters page has reloaded before the main window hears
    // of the change.
    ui::SendMessage(m_pParameters, WM_RELOAD_PROFILE_LIST, 0, 0);
    PostToMainWindow(WM_DISC_CONTENT_CHANGED);
}

void CAlbumVideoProfilePage::OnStart()
{
    // The flag is shared with the burn view's start and counts holders while this lock lives. A
    // count of 2 or more means another start is already under way, so this one only logs and
    // stops.
    const CQRXSingleFlagAutoLock hold(m_startFlag);
    if (const int nCount = m_startFlag.GetRefCount(); nCount >= 2) {
        TheLog().WriteFormat("Enter %d times repeatly in OnButtonBurnWrite()!", nCount);
        return;
    }
    CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    if (!pProject)
        return;
    if (pProject->GetAlbumCount() == 0) {
        TheLog().WriteLine("Count of album is zero.");
        m_shell.Ask(QuestionById(IDS_NO_IMAGES_IN_PROJECT, EBoxIcon::None, EBoxButtons::Ok));
        return;
    }
    CDVDAlbumArray emptyAlbums;
    CAlbumBreakLinkInfoArray report;
    // Empty albums and broken links both stop the start. Without a launcher they are not shown to
    // the user.
    pProject->FindInvalidObject(emptyAlbums, report);
    if (!emptyAlbums.IsEmpty() || !report.empty()) {
        TheLog().WriteLine("There are some invalid object in project");
        if (m_pLauncher)
            m_pLauncher->ShowInvalidObjects(emptyAlbums, report);
        return;
    }
    MarkAlbumsWithChangedPhotos(*pProject, GetPhotoCache());
    // The photo albums are marked even when the output type is not VideoFile, but the job runs
    // only for that type.
    if (CDVDProject::GetEmOutputType() != _EmOutputType::VideoFile)
        return;
    TheLog().WriteLine("###Create misc video files output.");
    // The folder typed in the parameters page is stored before the job reads where to write.
    ui::SendMessage(m_pParameters, WM_STORE_OUTPUT_FOLDER, 0, 0);
    if (m_pLauncher)
        m_pLauncher->RunVideoJob(this);
}

bool CAlbumVideoProfilePage::event(QEvent* pEvent)
{
    // Every message event is consumed, including ones not handled here; other events go to
    // QWidget.
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
    switch (message.nMessage) {
    case WM_START_BUTTON:
        if (message.wParam == 0)
            OnStart();
        break;
    case WM_VIDEO_FILES_MADE:
        if (CDVDProject* pProject = CDVDProject::GetGlobalDVDProject())
            OpenOutputFolder(*pProject, m_shell);
        break;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, IDD);
        FillGroupList();
        break;
    default: break;
    }
    return true;
}

void CAlbumVideoProfilePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintRoundedPage(painter, *this, QColor(248, 248, 248), SkinColour(4));
}

void CAlbumVideoProfilePage::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // The strip keeps its y, spans the width less 4 px on each side, and is 29 px high; it stays
    // hidden.
    m_pTabStrip->setGeometry(4, m_pTabStrip->y(), width() - 8, 29);
}

CAlbumVideoPorfileContainerPage::CAlbumVideoPorfileContainerPage(IViewShell& shell, CCoolButtonBar* pStartBar,
                                                                 CQRXSingleFlag& startFlag, FormatGroupSkin formats,
                                                                 QWidget* pParent)
    : QWidget(pParent), m_pPage(new CAlbumVideoProfilePage(shell, pStartBar, startFlag, std::move(formats), this))
{
    ui::SetCtrlId(this, IDD);
    m_pPage->show();
}

void CAlbumVideoPorfileContainerPage::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // The page has a fixed size, so it is placed again on each resize of its container.
    m_pPage->move(CentredProfilePagePos(size(), m_pPage->size()));
}
