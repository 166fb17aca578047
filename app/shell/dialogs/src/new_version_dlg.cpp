/*
 * A dialog that reports on a check for a newer program version. The constructor registers this
 * window's handle as the one to be notified, and in checking mode it starts the check. Results
 * arrive later as message events, which event turns into the message text and, for a found
 * version, the website link. The destructor drops the registration only while it still names this
 * window.
 */
#include "shelldialogs/new_version_dlg.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/update_check.h"
#include "shelldialogs/web_addresses.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/link_static.h"
#include "ui/message_event.h"
#include "ui/shared_utils.h"

#include <QGridLayout>

namespace {

constexpr COLORREF kLinkColour = 100; // dark red
constexpr COLORREF kVisitedColour = 0xFF1414;

// Loads string nID and fills its placeholders from args, in order.
QString Lang(uint32_t nID, const std::vector<std::string>& args)
{
    return QString::fromStdString(FillPlaceholders(LoadLangString(nID), args));
}

} // namespace

CNewVersionDlg::CNewVersionDlg(bool bCheckingMode, QWidget* pParent) : QDialog(pParent)
{
    m_pMessage = MakeCtrl<QLabel>(IDC_MESSAGE, this);
    m_pMessage->setWordWrap(true);
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMessage->setMinimumSize(360, 100);
    m_pWebsiteLabel = MakeCtrl<QLabel>(IDC_WEBSITE_LABEL, "Website:", this);
    m_pLink = MakeCtrl<CLinkStatic>(IDC_LINK, this);
    QPushButton* close = MakeButton("Close", IDC_CLOSE, this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pMessage, 0, 0, 1, 3);
    layout->addWidget(m_pWebsiteLabel, 1, 0);
    layout->addWidget(m_pLink, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->addWidget(close, 2, 2);

    // The link shows the product's site and opens its upgrade page; without a site there is no link.
    m_bHasLink = !ReadWebAddress(kWebsiteAddress).empty();
    m_pLink->setText(QString::fromStdString(ReadWebAddress(kWebsiteAddress)));
    m_pLink->SetURL(QString::fromStdString(ReadWebAddress(kUpgradeAddress)));
    m_pLink->SetColors(kLinkColour, kVisitedColour, CLinkStatic::kSystemHighlight);
    m_pLink->SetAutoSize(true);
    m_pLink->SetUp();

    // Localizing comes before the messages and title below, so those computed texts replace
    // anything the language file gives for them.
    LocalizeDialog(this, IDD);
    SetUpdateNotifyWindow(ui::WindowHandle(this));
    // In checking mode the link stays hidden until WM_NEW_VERSION_FOUND calls ShowLink. Outside
    // checking mode it shows whenever a website address exists.
    m_pWebsiteLabel->setVisible(!bCheckingMode && m_bHasLink);
    m_pLink->setVisible(!bCheckingMode && m_bHasLink);
    if (bCheckingMode) {
        // When StartUpdateCheck returns false, the message names the web help page instead of the
        // checking text.
        if (StartUpdateCheck(ReadWebAddress(kUpdateBaseAddress)))
            SetMessage(Lang(IDS_CHECKING_VERSION, {GetProductName()}));
        else
            SetMessage(Lang(IDS_NO_UPDATE_ADDRESS, {GetProductName(), GetWebHelpPage().string()}));
    }
    setWindowTitle(Lang(IDS_CHECK_NEW_VERSION_TITLE, {GetProductName()}));
}

CNewVersionDlg::~CNewVersionDlg()
{
    // The registration is cleared only while it still names this window, so a later dialog that
    // registered itself keeps its registration.
    if (GetUpdateNotifyWindow() == ui::WindowHandle(this))
        SetUpdateNotifyWindow(0);
}

void CNewVersionDlg::SetMessage(const QString& text)
{
    m_pMessage->setText(text);
}

QString CNewVersionDlg::GetMessage() const
{
    return m_pMessage->text();
}

void CNewVersionDlg::ShowLink()
{
    m_pWebsiteLabel->setVisible(m_bHasLink);
    m_pLink->setVisible(m_bHasLink);
}

bool CNewVersionDlg::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QDialog::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_NEW_VERSION_FOUND: {
        // wParam is split by 100: 205 gives "2" and "5", so a remainder below 10 shows without a
        // leading zero. lParam fills the third placeholder.
        const int nVersion = int(message.wParam);
        SetMessage(Lang(IDS_NEW_VERSION, {std::to_string(nVersion / 100), std::to_string(nVersion % 100),
                                          std::to_string(message.lParam)}));
        ShowLink();
        break;
    }
    case WM_LATEST_VERSION: SetMessage(Lang(IDS_LATEST_VERSION, {})); break;
    // The failure text comes whole in the payload and is shown as it is.
    case WM_VERSION_CHECK_FAILED: SetMessage(QString::fromStdString(message.payload)); break;
    default: break;
    }
    // Every message event counts as handled, including numbers not listed.
    return true;
}
