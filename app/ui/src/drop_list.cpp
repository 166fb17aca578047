/*
 * A button that opens a popup list above itself and reports the chosen row. CDropListButton owns a
 * CDropListPopup, a frameless top-level window with a one-pixel black border that holds a
 * CDropListBox. Choosing a row sends kChosenMessage to the button, which may take the row's text
 * and posts the row and its control id to its parent and the main window. Showing and hiding the
 * popup posts kShownMessage to the main window. Create must run before the button is used, since
 * it builds the popup that the handlers rely on.
 */
#include "ui/drop_list.h"

#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/main_window.h"
#include "ui/message_event.h"
#include "ui/owner_draw.h"

#include "shellcore/localization.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>

namespace ui {

QRect DropListPopupRect(const QRect& button, int nPopupWidth, int nListHeight)
{
    // The list sits just above the button, and the result grows it by the border. For example, a
    // button at (100,300) with width 120 and list height 80 gives a list at (100,219) and a popup
    // at (99,218) sized 122x82, whose bottom row 299 meets the button's top.
    const QRect list(button.left(), button.top() - 1 - nListHeight, nPopupWidth, nListHeight);
    return list.adjusted(-1, -1, 1, 1);
}

int DropListHeight(int nCount, int nItemHeight, int nMaxHeight)
{
    // For example, 12 rows of 16 pixels with a 150 limit give 150, and the scroll bar reaches the
    // rest.
    return std::min(nMaxHeight, nCount * nItemHeight);
}

} // namespace ui

namespace {

void PostToMainWindow(unsigned nMessage, WPARAM wParam, LPARAM lParam)
{
    if (QWidget* main = ui::GetMainWindow())
        ui::PostMessage(main, nMessage, wParam, lParam);
}

} // namespace

CDropListBox::CDropListBox(QWidget* parent) : QListWidget(parent)
{
    // DrawItem draws every row, and every row is m_nItemHeight high.
    setItemDelegate(new ui::OwnerDrawDelegate(
        this,
        [this](QPainter& painter, const QRect& rect, int nRow, bool bSelected) {
            DrawItem(painter, rect, nRow, bSelected);
        },
        [this](int) { return m_nItemHeight; }));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    ui::SetCtrlId(this, 1125);
}

int CDropListBox::AddItem(const QString& text)
{
    // Each row gets an Item record in m_items, indexed like the rows; DrawItem skips any row
    // without one.
    m_items.push_back({});
    // A list of one item shows the chosen one selected before the second comes.
    if (count() == 1)
        setCurrentRow(m_nCurSel);
    addItem(text);
    return count() - 1;
}

void CDropListBox::RemoveAllItems()
{
    m_items.clear();
    clear();
    // The remembered choice goes back to the first row.
    m_nCurSel = 0;
}

void CDropListBox::SetBkColor(COLORREF color)
{
    m_crBack = color;
    viewport()->update();
}

void CDropListBox::SetSelBkColor(COLORREF color)
{
    m_crSelBack = color;
    viewport()->update();
}

void CDropListBox::SetFont(const QFont& font)
{
    // Only the first font is taken, and the row height follows it; later calls change nothing.
    if (m_bFontSet)
        return;
    m_bFontSet = true;
    setFont(font);
    m_nItemHeight = QFontMetrics(font).height();
}

void CDropListBox::DrawItem(QPainter& painter, const QRect& rect, int nIndex, bool bSelected) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()))
        return;
    const Item& record = m_items[nIndex];
    // The fill reaches one pixel past the cell on each side, so no gap shows between rows.
    const QRect grown = rect.adjusted(-1, -1, 1, 1);
    painter.setPen(ui::ToQColor(m_crBack));
    painter.setBrush(ui::ToQColor(bSelected ? m_crSelBack : m_crBack));
    painter.drawRect(grown.adjusted(0, 0, -1, -1));
    painter.setPen(ui::ToQColor(bSelected ? record.crSelText : record.crText));
    painter.setFont(font());
    // Text is inset 4 pixels on the left and 5 on the right, and elided to fit.
    const QRect textArea(rect.left() + 4, rect.top(), rect.width() - 9, rect.height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(item(nIndex)->text(), Qt::ElideRight, textArea.width()));
}

void CDropListBox::Choose(bool bInside)
{
    // The box must be a child of a CDropListPopup, as that class's constructor makes it.
    auto* popup = static_cast<CDropListPopup*>(parentWidget());
    popup->hide();
    // Without a choice, the current row goes back to the last choice, so a cancelled browse leaves
    // the list as it was.
    if (bInside && currentRow() >= 0)
        ui::SendMessage(popup->m_pOwner, CDropListButton::kChosenMessage, 0, currentRow());
    else
        setCurrentRow(m_nCurSel);
}

void CDropListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the current row is the released one; a release outside the
    // popup cancels.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Choose(parentWidget()->rect().contains(mapTo(parentWidget(), event->position().toPoint())));
}

void CDropListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Choose(true);
    else if (event->key() == Qt::Key_Escape)
        Choose(false);
    else
        QListWidget::keyPressEvent(event);
}

void CDropListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // Losing focus hides the popup without choosing.
    parentWidget()->hide();
}

CDropListPopup::CDropListPopup(CDropListButton* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pList(new CDropListBox(this)),
      m_pOwner(owner)
{
    // This is only a starting size; OpenPopup sets the real geometry.
    resize(200, 200);
}

void CDropListPopup::resizeEvent(QResizeEvent*)
{
    // The list is inset one pixel so that the border drawn in paintEvent shows.
    m_pList->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void CDropListPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CDropListPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PostToMainWindow(CDropListButton::kShownMessage, 1, 0);
}

void CDropListPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    PostToMainWindow(CDropListButton::kShownMessage, 0, 0);
    m_pOwner->update();
}

CDropListButton::CDropListButton(QWidget* parent) : QPushButton(parent) {}

CDropListButton::~CDropListButton() = default;

bool CDropListButton::Create(const QString& text, const QRect& rect, QWidget* parent, int nCtrlID, COLORREF crBack,
                             COLORREF crHover, COLORREF crText, COLORREF, const QFont* pFont, COLORREF crListBack,
                             COLORREF crBorder)
{
    // kDefault for crBack keeps the current normal and hover colours; kDefault for the text colour
    // means 0.
    if (crBack != kDefault) {
        m_crNormal = crBack;
        m_crHover = crHover;
    }
    m_crText = crText == kDefault ? 0 : crText;
    m_crBorder = crBorder;
    if (pFont)
        m_font = *pFont;
    else
        m_font.setPixelSize(12);
    setParent(parent);
    setText(text);
    setGeometry(rect);
    setFont(m_font);
    ui::SetCtrlId(this, nCtrlID);
    m_nCtrlID = nCtrlID;
    // The popup is as wide as the button.
    m_nPopupWidth = rect.width();
    m_pPopup = std::make_unique<CDropListPopup>(this);
    m_pPopup->m_pList->SetFont(m_font);
    m_pPopup->m_pList->SetBkColor(crListBack);
    show();
    return true;
}

void CDropListButton::OpenPopup()
{
    CDropListBox* list = m_pPopup->m_pList;
    const int nHeight = ui::DropListHeight(list->count(), list->GetItemHeight(), m_nMaxListHeight);
    // The popup is a top-level window, so its place is worked out in global coordinates.
    m_pPopup->setGeometry(ui::DropListPopupRect(QRect(mapToGlobal(QPoint(0, 0)), size()), m_nPopupWidth, nHeight));
    list->scrollToTop();
    m_pPopup->show();
    // Activating the popup and focusing the list makes a later loss of focus close it through
    // focusOutEvent.
    m_pPopup->activateWindow();
    list->setFocus();
}

void CDropListButton::mousePressEvent(QMouseEvent* event)
{
    m_bHover = false;
    // A right press only forgets that the list was open.
    if (event->button() == Qt::RightButton) {
        m_bListShown = false;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pPopup->isVisible()) {
        m_pPopup->hide();
        m_bListShown = false;
    } else if (m_bListShown) {
        // The press took the focus from the list, which closed it: the press only closes the list.
        m_bListShown = false;
    } else {
        OpenPopup();
        m_bListShown = true;
    }
    update();
}

void CDropListButton::mouseReleaseEvent(QMouseEvent*)
{
    // The list is this button's click; QPushButton's own click would come on top of it.
}

void CDropListButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Resetting m_bListShown makes the replayed press open the list when it is hidden and close it
    // when it is still showing.
    m_bListShown = false;
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(), event->button(),
                      event->buttons(), event->modifiers());
    mousePressEvent(&press);
}

void CDropListButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // While the list is open, the hover look and the prompt stay unchanged.
    if (m_pPopup->isVisible())
        return;
    m_bHover = true;
    update();
    ShowPrompt();
}

void CDropListButton::ShowPrompt()
{
    QWidget* pMain = ui::GetMainWindow();
    if (pMain == nullptr)
        return;
    // A control's string is its status-line prompt, a tooltip may follow after a line break.
    QStatusTipEvent prompt(QString::fromStdString(LoadLangString(uint32_t(m_nCtrlID))).section('\n', 0, 0));
    QCoreApplication::sendEvent(pMain, &prompt);
}

void CDropListButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_pPopup->isVisible())
        return;
    m_bHover = false;
    update();
}

void CDropListButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    // Focus that lands on the button while the list is open is passed on to the list.
    if (m_pPopup && m_pPopup->isVisible())
        m_pPopup->m_pList->setFocus();
}

bool CDropListButton::event(QEvent* event)
{
    // Every message event is consumed, including unknown ones. kChosenMessage carries the row in
    // lParam, and kShownMessage carries the shown flag in wParam, which is also sent on to the
    // parent.
    if (event->type() != ui::MessageEvent::EventType())
        return QPushButton::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    if (message.nMessage == kChosenMessage) {
        OnChosen(static_cast<int>(message.lParam));
    } else if (message.nMessage == kShownMessage) {
        m_bListShown = message.wParam != 0;
        if (parentWidget())
            ui::SendMessage(parentWidget(), kShownMessage, message.wParam, message.lParam);
    }
    return true;
}

void CDropListButton::OnChosen(int nIndex)
{
    CDropListBox* list = m_pPopup->m_pList;
    // The text follows the choice only when m_bUpdateText is set and the row exists.
    if (m_bUpdateText && list->item(nIndex)) {
        setText(list->item(nIndex)->text());
        update();
    }
    if (parentWidget())
        ui::PostMessage(parentWidget(), kChosenMessage, m_nCtrlID, nIndex);
    PostToMainWindow(kChosenMessage, m_nCtrlID, nIndex);
    // This is the row the list returns to when a later browse is cancelled.
    list->m_nCurSel = nIndex;
    m_bListShown = false;
}

void CDropListButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ui::ToQColor(m_crBorder));
    painter.setBrush(ui::ToQColor(m_bHover ? m_crHover : m_crNormal));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    // The arrow is as wide as an 'M': an upward triangle 5 pixels in from the right edge.
    const int w = metrics.horizontalAdvance('M');
    const int x = width() - w - 5;
    const int y = (height() - metrics.height()) / 2 + metrics.height() / 3;
    painter.setPen(ui::ToQColor(m_crText));
    painter.setBrush(ui::ToQColor(m_crText));
    painter.drawPolygon(QPolygon({QPoint(x + w / 2, y), QPoint(x, y + w / 2), QPoint(x + w - 1, y + w / 2)}));
    // The text leaves room for the arrow on the right.
    const QRect textArea(5, 0, width() - w - 15, height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, textArea.width()));
}
