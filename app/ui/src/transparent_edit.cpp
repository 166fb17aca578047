/*
 * A frameless line edit, possibly with a transparent background, drawn over its parent. The parent
 * therefore repaints the area around it whenever the text, focus, caret or selection may change.
 * As the text changes, the edit takes the text's height and updates m_rcFrame, which the parent
 * draws as a yellow dotted frame through DrawDottedFrame. Escape never reaches the edit itself and
 * is posted to the parent as a key-up message.
 */
#include "ui/transparent_edit.h"

#include "ui/gdi_geometry.h"
#include "ui/message_event.h"
#include "ui/virtual_key.h"

#include <QKeyEvent>
#include <QPainter>

CTransparentEdit::CTransparentEdit(const QFont* pFont, QWidget* parent) : QLineEdit(parent), m_pFont(pFont)
{
    setFrame(false);
    setFont(*pFont);
    SetColors(0, kTransparent);
    connect(this, &QLineEdit::textChanged, this, &CTransparentEdit::FitToText);
}

void CTransparentEdit::Create(const QRect& rect)
{
    setGeometry(rect);
    // Starts 2 pixels outside the edit on every side.
    m_rcFrame = rect.adjusted(-2, -2, 2, 2);
}

void CTransparentEdit::SetColors(COLORREF crText, COLORREF crBack)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ui::ToQColor(crText));
    colours.setColor(QPalette::Base, crBack == kTransparent ? QColor(Qt::transparent) : ui::ToQColor(crBack));
    setPalette(colours);
}

void CTransparentEdit::InvalidateParentArea()
{
    if (QWidget* parent = parentWidget())
        parent->update(geometry().adjusted(-2, -2, 2, 2));
}

void CTransparentEdit::FitToText()
{
    // The whole parent is repainted, so a frame from a longer text is erased too.
    if (QWidget* parent = parentWidget())
        parent->update();
    const QFontMetrics metrics(*m_pFont);
    const QSize letter = metrics.size(Qt::TextSingleLine, "A");
    QSize measured = metrics.size(Qt::TextSingleLine, text());
    // An empty or very short text keeps the room of one letter.
    if (measured.width() < letter.width() || measured.height() < letter.height())
        measured = letter;
    const QPoint corner = geometry().topLeft();
    // Example: corner (10, 20), text 50 × 16, letter 10 × 16: the frame runs from (12, 19) to (69,
    // 36).
    m_rcFrame = QRect(QPoint(corner.x() + 2, corner.y() - 1),
                      QPoint(corner.x() + measured.width() + letter.width() - 1, corner.y() + measured.height()));
    // The width is kept; only the height follows the text.
    resize(width(), measured.height());
    InvalidateParentArea();
}

void CTransparentEdit::DrawDottedFrame(QPainter& parentPainter) const
{
    const QWidget* parent = parentWidget();
    // Kept 2 pixels inside the parent's edges; an empty result draws nothing.
    const QRect frame = parent ? m_rcFrame.intersected(parent->rect().adjusted(2, 2, -2, -2)) : m_rcFrame;
    if (frame.isEmpty())
        return;
    parentPainter.save();
    parentPainter.setPen(QPen(QColor(255, 255, 0), 1, Qt::DotLine));
    parentPainter.setBrush(Qt::NoBrush);
    // One pixel less on the right and bottom, since a 1-pixel pen outlines one pixel past the
    // rectangle.
    parentPainter.drawRect(frame.adjusted(0, 0, -1, -1));
    parentPainter.restore();
}

void CTransparentEdit::focusOutEvent(QFocusEvent* event)
{
    InvalidateParentArea();
    QLineEdit::focusOutEvent(event);
}

void CTransparentEdit::mousePressEvent(QMouseEvent* event)
{
    InvalidateParentArea();
    QLineEdit::mousePressEvent(event);
}

void CTransparentEdit::keyPressEvent(QKeyEvent* event)
{
    // The press is swallowed; only the release reaches the parent.
    if (event->key() == Qt::Key_Escape)
        return;
    QLineEdit::keyPressEvent(event);
}

void CTransparentEdit::keyReleaseEvent(QKeyEvent* event)
{
    switch (ui::ToVirtualKey(event->key())) {
    case ui::VK_ESCAPE:
        if (QWidget* parent = parentWidget())
            ui::PostMessage(parent, WM_KEYUP, ui::VK_ESCAPE, 0);
        return;
    case ui::VK_PRIOR:
    case ui::VK_NEXT:
    case ui::VK_END:
    case ui::VK_HOME:
    case ui::VK_LEFT:
    case ui::VK_UP:
    case ui::VK_RIGHT:
    // These keys move the caret without changing the text, so textChanged would not repaint the
    // parent.
    case ui::VK_DOWN: InvalidateParentArea(); break;
    default: break;
    }
    QLineEdit::keyReleaseEvent(event);
}
