/*
 * Builds a remote-control-style widget with a time display and a grid of command buttons. Clicking
 * a button posts the notify message with its 1-based command number to the window given to
 * SetNotifyMessage, and nothing is posted until one is given. CPreviewControlPage keeps the
 * control centred on a white page, aims its notifications at the page's parent as
 * WM_PREVIEW_COMMAND in OnInitDialog, and turns frame counts into time text.
 */
#include "menuview/preview_control.h"

#include "menuview/menu_messages.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <cstdio>

namespace {

// The face of each command's button, by command.
constexpr const char* kFaces[CPreviewControl::kCommands] = {
    "\u25B2", "\u25BC", "\u25C0", "\u25B6", "OK", "Play", "Menu", "Stop", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};

// Where each command's button sits on the remote (row, column): play, menu and stop under the time,
// the highlight keys around OK in the middle, the album digits on the right.
struct Cell {
    int nRow;
    int nColumn;
};
// Entry i places command i+1. Columns 0–2 hold play, menu and stop under the time, 3–5 hold the
// highlight keys and OK, and 7–9 hold the digits; column 6 is left empty as a gap.
constexpr Cell kCells[CPreviewControl::kCommands] = {
    {0, 4}, {2, 4}, {1, 3}, {1, 5}, {1, 4}, {1, 0}, {1, 1}, {1, 2}, {0, 7},
    {0, 8}, {0, 9}, {1, 7}, {1, 8}, {1, 9}, {2, 7}, {2, 8}, {2, 9},
};

constexpr QSize kControlSize{540, 132};

} // namespace

// Counts 20 frames to a second, e.g. 73220 frames give 3661 s, which is "01:01:01". Hours do not
// wrap, so past 99 hours the field just grows.
std::string FormatPlayTime(uint32_t nFrames)
{
    const uint32_t s = nFrames / 20;
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

CPreviewControl::CPreviewControl(QWidget* parent) : QWidget(parent), m_pTime(new QLabel)
{
    ui::SetCtrlId(this, IDC);
    setFixedSize(kControlSize);
    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(18, 12, 18, 12);
    pLayout->setSpacing(5);
    pLayout->setColumnMinimumWidth(6, 14);
    m_pTime->setAlignment(Qt::AlignCenter);
    m_pTime->setStyleSheet("background: #102018; color: #60F080; font: bold 16px monospace; border-radius: 3px;");
    m_pTime->setMinimumHeight(30);
    // The time spans row 0 over columns 0–2, above play, menu and stop.
    pLayout->addWidget(m_pTime, 0, 0, 1, 3);
    for (int i = 0; i < kCommands; ++i) {
        auto* pButton = new QToolButton;
        pButton->setText(QString::fromUtf8(kFaces[i]));
        pButton->setMinimumSize(40, 28);
        pButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const int nCommand = i + 1;
        connect(pButton, &QToolButton::clicked, this, [this, nCommand] {
            // The target is read at click time, so a later SetNotifyMessage takes effect on
            // buttons that already exist.
            if (m_hNotify != 0)
                ::PostMessage(m_hNotify, m_nNotifyMessage, nCommand, 0);
        });
        pLayout->addWidget(pButton, kCells[i].nRow, kCells[i].nColumn);
        m_buttons[i] = pButton;
    }
    ShowPlayTime(FormatPlayTime(0));
}

void CPreviewControl::SetNotifyMessage(HWND hWnd, UINT nMessage)
{
    m_hNotify = hWnd;
    m_nNotifyMessage = nMessage;
}

void CPreviewControl::ShowPlayTime(const std::string& text)
{
    m_pTime->setText(QString::fromStdString(text));
}

std::string CPreviewControl::GetPlayTime() const
{
    return m_pTime->text().toStdString();
}

QToolButton* CPreviewControl::GetButton(int nCommand) const
{
    // An out-of-range command gives nullptr, so SetEnabled ignores it and IsButtonEnabled reports
    // false.
    return nCommand >= 1 && nCommand <= kCommands ? m_buttons[nCommand - 1] : nullptr;
}

void CPreviewControl::SetEnabled(int nCommand, bool bEnabled, bool bRepaint)
{
    if (QToolButton* pButton = GetButton(nCommand))
        pButton->setEnabled(bEnabled);
    if (bRepaint)
        repaint();
}

void CPreviewControl::EnableAllButtons(bool bRepaint)
{
    // Each button skips its own repaint so the control repaints at most once.
    for (int n = 1; n <= kCommands; ++n)
        SetEnabled(n, true, false);
    if (bRepaint)
        repaint();
}

void CPreviewControl::DisableAllButtons(bool bRepaint)
{
    for (int n = 1; n <= kCommands; ++n)
        SetEnabled(n, false, false);
    if (bRepaint)
        repaint();
}

void CPreviewControl::EnableButton(int nCommand, bool bRepaint)
{
    SetEnabled(nCommand, true, bRepaint);
}

void CPreviewControl::DisableButton(int nCommand, bool bRepaint)
{
    SetEnabled(nCommand, false, bRepaint);
}

bool CPreviewControl::IsButtonEnabled(int nCommand) const
{
    const QToolButton* pButton = GetButton(nCommand);
    return pButton && pButton->isEnabled();
}

void CPreviewControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x38), 2));
    painter.setBrush(QColor(0x50, 0x52, 0x5C));
    // Inset by one pixel so the 2-pixel pen is not clipped at the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 22, 22);
}

CPreviewControlPage::CPreviewControlPage(QWidget* parent) : QWidget(parent), m_pControl(new CPreviewControl(this))
{
    ui::SetCtrlId(this, IDD);
    // The page fills its whole area itself in paintEvent, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPreviewControlPage::OnInitDialog()
{
    // Without a parent the control never gets a target and clicks post nothing.
    if (parentWidget())
        m_pControl->SetNotifyMessage(ui::WindowHandle(parentWidget()), WM_PREVIEW_COMMAND);
}

void CPreviewControlPage::ShowPlayTime(uint32_t nFrames)
{
    m_pControl->ShowPlayTime(FormatPlayTime(nFrames));
}

void CPreviewControlPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void CPreviewControlPage::OnSize()
{
    const QSize size = m_pControl->GetSize();
    // Centres the control; if the page is smaller, the offset is negative and the control
    // overhangs both sides equally.
    m_pControl->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

void CPreviewControlPage::paintEvent(QPaintEvent*)
{
    // The control's rounded corners show the page, so the page is white under it too.
    QPainter(this).fillRect(rect(), Qt::white);
}
