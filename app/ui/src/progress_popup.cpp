/*
 * A progress popup window with a text label, an optional bar and a Cancel button, for long work
 * run on the calling thread. Create builds the window and sizes it through LayOutProgressPopup.
 * SetPos updates the bar and the caption percentage, and PumpMessages runs pending events while
 * watching for Esc. Cancel sets the flag the caller checks. ShowModal disables the owner chain,
 * and the destructor re-enables it and deletes the window.
 */
#include "ui/progress_popup.h"

#include "ui/ctrl_id.h"
#include "ui/main_window.h"
#include "ui/progress_popup_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kIdCancel = 10;
constexpr int kIdText = 11;
constexpr int kIdBar = 12;

// Watches what the pump delivers for the Esc that cancels.
class EscWatch : public QObject {
public:
    // Returning false lets the key continue to its target. The filter only takes note that Esc was
    // pressed.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_bSeen = true;
        return false;
    }
    bool m_bSeen = false;
};

} // namespace

// This constructor makes no window. Create or ShowModal must run before any other call has an
// effect.
CProgressPopup::CProgressPopup(bool bShowBar, bool bButtonBesideBar)
    : m_bShowBar(bShowBar), m_bButtonBesideBar(bButtonBesideBar)
{}

CProgressPopup::CProgressPopup(QWidget* pParent, const QString& title, bool bShowBar, bool bSmooth)
    : CProgressPopup(bShowBar, false)
{
    Create(pParent, title, bSmooth);
}

// The Ex form puts the Cancel button beside the bar. The other forms pass false here, which leaves
// the button out of the layout.
CProgressPopupEx::CProgressPopupEx(bool bShowBar) : CProgressPopup(bShowBar, true) {}

CProgressPopup::~CProgressPopup()
{
    // Only a window that ShowModal disabled is re-enabled here.
    if (m_bModal && m_pDisabledOwner)
        m_pDisabledOwner->setEnabled(true);
    m_bModal = false;
    // The window is deleted before the popup's members go. This matters because the Cancel
    // connection captures this.
    delete m_pWnd.data();
}

bool CProgressPopup::Create(QWidget* pParent, const QString& title, [[maybe_unused]] bool bSmooth)
{
    // Without a parent, the main window becomes the owner, for centring and for the owner chain
    // that ShowModal walks.
    QWidget* pOwner = pParent != nullptr ? pParent : ui::GetMainWindow();
    // A caption without a system menu or close box: the popup goes only through Cancel or its owner.
    m_pWnd = new QWidget(pOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_title = title;
    m_pWnd->setWindowTitle(title);
    m_pWnd->setCursor(Qt::BusyCursor);
    // Showing the popup does not take focus away from the window the user is in.
    m_pWnd->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette colours = m_pWnd->palette();
    // The background uses the palette's button colour instead of the usual window colour.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    m_pWnd->setPalette(colours);
    m_pWnd->setAutoFillBackground(true);

    m_pText = new QLabel(m_pWnd);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::SetCtrlId(m_pText, kIdText);
    m_pBar = new QProgressBar(m_pWnd);
    // The bar starts from the stored range and position. SetRange does nothing before Create, so
    // these are the initial values.
    m_pBar->setRange(m_nLower, m_nUpper);
    m_pBar->setValue(m_nPos);
    // The caption shows the percentage; the style draws every bar in one piece, so bSmooth changes
    // nothing here.
    m_pBar->setTextVisible(false);
    ui::SetCtrlId(m_pBar, kIdBar);
    m_pCancel = new QPushButton(m_cancelText, m_pWnd);
    m_pCancel->setAutoDefault(false);
    ui::SetCtrlId(m_pCancel, kIdCancel);
    // Cancel runs on the click itself. The flag it sets is read by whatever loop polls the popup.
    QObject::connect(m_pCancel, &QPushButton::clicked, [this] { Cancel(); });
    LayOut();
    if (pOwner != nullptr) {
        const QRect owner = pOwner->window()->frameGeometry();
        // The popup is centred on the owner's top-level frame.
        m_pWnd->move(owner.center() - m_pWnd->rect().center());
    }
    m_pWnd->show();
    // The first paint happens now, in case the caller starts work before the event loop runs
    // again.
    m_pWnd->repaint();
    return true;
}

void CProgressPopup::LayOut()
{
    const QFontMetrics metrics(m_pWnd->font());
    // The text height allows for m_nTextLines lines, measured as one "M" per line.
    QString lines = "M";
    for (int i = 1; i < m_nTextLines; ++i)
        lines += "\nM";
    ui::ProgressPopupMetrics sizes;
    // The text area is narrower when the bar is shown: 390 pixels instead of 480.
    sizes.nTextWidth = m_bShowBar ? 390 : 480;
    sizes.nTextHeight = metrics.boundingRect(QRect(), 0, lines).height();
    sizes.cancelText = metrics.boundingRect(QRect(), 0, m_cancelText + "  ").size();
    sizes.bShowBar = m_bShowBar;
    sizes.bButtonBesideBar = m_bButtonBesideBar;
    const ui::ProgressPopupLayout layout = ui::LayOutProgressPopup(sizes);
    m_pText->setGeometry(layout.text);
    m_pBar->setGeometry(layout.bar);
    // Empty rectangles from the layout hide their controls, such as the bar when m_bShowBar is
    // false.
    m_pBar->setVisible(!layout.bar.isEmpty());
    m_pCancel->setGeometry(layout.button);
    m_pCancel->setVisible(!layout.button.isEmpty());
    m_pWnd->setFixedSize(layout.client);
}

bool CProgressPopup::ShowModal(const QString& title, bool bSmooth)
{
    if (!m_pWnd && !Create(ui::GetMainWindow(), title, bSmooth))
        return false;
    if (!m_bModal) {
        // The highest enabled window of the owner chain stands for all below it.
        QWidget* pTop = m_pWnd;
        // Example: if the popup's parent is enabled and the grandparent is disabled, pTop stops at
        // the parent, and only the parent gets disabled.
        while (pTop->parentWidget() != nullptr && pTop->parentWidget()->isEnabled())
            pTop = pTop->parentWidget();
        if (pTop != m_pWnd) {
            pTop->setEnabled(false);
            m_pDisabledOwner = pTop;
        }
        // A window stays enabled under a disabled owner when it is enabled after it.
        m_pWnd->setEnabled(true);
        m_bModal = true;
    }
    // Focus goes to the popup so that Esc reaches it during PumpMessages.
    m_pWnd->setFocus();
    return true;
}

void CProgressPopup::SetRange(int nLower, int nUpper, [[maybe_unused]] int nStep)
{
    // Before Create nothing is stored either, so the range given here is lost.
    if (!m_pWnd)
        return;
    m_pBar->setRange(nLower, nUpper);
    m_nLower = nLower;
    m_nUpper = nUpper;
}

int CProgressPopup::SetPos(int nPos)
{
    if (!m_pWnd)
        return m_nPos;
    // The popup is shown again whenever it is hidden, including after Cancel hid it.
    if (m_pWnd->isHidden())
        m_pWnd->show();
    const int nPercent = ui::ProgressPercent(nPos, m_nLower, m_nUpper);
    // The caption changes only when the rounded percent changes, not on every step.
    if (nPercent != m_nShownPercent) {
        m_nShownPercent = nPercent;
        m_pWnd->setWindowTitle(QString("%1 [%2%]").arg(m_title).arg(nPercent));
    }
    m_nPos = nPos;
    // Returns the bar's previous value. QProgressBar may have adjusted that value to its range.
    const int nPrevious = m_pBar->value();
    m_pBar->setValue(nPos);
    return nPrevious;
}

void CProgressPopup::SetText(const QString& text)
{
    if (m_pWnd)
        m_pText->setText(text);
}

void CProgressPopup::PumpMessages(bool bCancelOnEsc)
{
    // After a cancel, no more events are processed here.
    if (m_bCancelled)
        return;
    EscWatch watch;
    // The filter is installed on the whole application, so it sees an Esc sent to any window
    // during this pass.
    qApp->installEventFilter(&watch);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    if (bCancelOnEsc && watch.m_bSeen && !m_bCancelled)
        Cancel();
}

void CProgressPopup::Cancel()
{
    m_bCancelled = true;
    if (m_pWnd) {
        m_pWnd->hide();
        // In modal use the close is queued, so it happens outside the current call stack.
        if (m_bModal)
            QMetaObject::invokeMethod(m_pWnd, &QWidget::close, Qt::QueuedConnection);
    }
    // The main window is brought forward so that focus does not stay with the hidden popup.
    if (QWidget* pMain = ui::GetMainWindow()) {
        pMain->raise();
        pMain->activateWindow();
    }
}
