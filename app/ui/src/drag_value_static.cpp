/*
 * A seven-segment readout of a whole or float value that the user changes with the mouse. Dragging
 * sideways adds the horizontal movement, and a click without movement steps the value once. Each
 * mouse change is clamped to m_fMin..m_fMax and shown again through the stored printf-style
 * format. A format that does not fit the value is logged, and the display and stored format stay
 * as they were.
 */
#include "ui/drag_value_static.h"

#include "core/log.h"
#include "ui/gdi_painter.h"
#include "ui/number_format.h"
#include "ui/seven_segment_layout.h"

#include <QMouseEvent>

#include <algorithm>

CDragValueStatic::CDragValueStatic(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDragValueStatic::SetValueInt(int nValue, bool bReplaceFormat, const std::string& format)
{
    m_bFloat = false;
    const std::string use = bReplaceFormat ? format : m_format;
    ShowFormatted(use, ui::FormatInt(use, nValue));
}

void CDragValueStatic::SetValueFloat(float fValue, bool bReplaceFormat, const std::string& format)
{
    m_bFloat = true;
    const std::string use = bReplaceFormat ? format : m_format;
    ShowFormatted(use, ui::FormatDouble(use, fValue));
}

void CDragValueStatic::ShowFormatted(const std::string& format, const std::optional<std::string>& text)
{
    if (!text) {
        TheLog().WriteError("The readout's format \"%s\" does not fit its %s value", format.c_str(),
                            m_bFloat ? "float" : "whole");
        return;
    }
    m_format = format;
    SetText(*text);
}

void CDragValueStatic::SetText(const std::string& text)
{
    m_text = text;
    update();
}

void CDragValueStatic::ShowValue()
{
    m_fValue = std::clamp(m_fValue, m_fMin, m_fMax);
    if (m_bFloat)
        SetValueFloat(m_fValue, false, "%.2f");
    else
        SetValueInt(static_cast<int>(m_fValue), false, "%.3d");
}

void CDragValueStatic::paintEvent(QPaintEvent*)
{
    const ui::SegmentSize size = ui::SevenSegmentSize(height(), m_nMargin, m_bUseMargin);
    // Without an explicit unlit colour, each channel of the segment colour is divided by 3, so
    // 0x0030C0F0 gives 0x00104050.
    const COLORREF unlit = m_bExplicitUnlit ? m_crUnlit
                                            : (m_crSegment & 0xFF) / 3 | ((m_crSegment >> 8) & 0xFF) / 3 << 8 |
                                                  ((m_crSegment >> 16) & 0xFF) / 3 << 16;
    ui::GdiPainter painter(this);
    painter.FillRect({0, 0, width(), height()}, m_crBack);
    for (const ui::SegmentLine& line : ui::LayOutSevenSegments(m_text, m_nMinChars, size, m_bShowUnlit)) {
        painter.SelectPen(size.T, line.bLit ? m_crSegment : unlit);
        painter.MoveTo(line.from.x(), line.from.y());
        painter.LineTo(line.to.x(), line.to.y());
    }
}

void CDragValueStatic::mousePressEvent(QMouseEvent* event)
{
    if (!m_bMouseEnabled)
        return;
    // The press's x is the start that the next move measures from.
    m_nLastX = event->position().toPoint().x();
    if (event->button() == Qt::LeftButton)
        m_bLeftDrag = true;
    else if (event->button() == Qt::RightButton)
        m_bRightDrag = true;
}

void CDragValueStatic::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bMouseEnabled || !(m_bLeftDrag || m_bRightDrag))
        return;
    const int x = event->position().toPoint().x();
    m_nLastMove = x - m_nLastX;
    m_nLastX = x;
    // A left drag changes the value by 1 per pixel, a right drag by 0.01.
    m_fValue += m_nLastMove * (m_bLeftDrag ? 1.0f : 0.01f);
    ShowValue();
}

void CDragValueStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bMouseEnabled)
        return;
    const bool bLeft = event->button() == Qt::LeftButton;
    if (!bLeft && event->button() != Qt::RightButton)
        return;
    // m_nLastMove holds the last move's change in x and is reset on each release, so it is 0 when
    // no sideways move came since the press. Then a left click steps down and a right click steps
    // up, by 0.01 for floats or 1 for whole values.
    if (m_nLastMove == 0) {
        const float fStep = m_bFloat ? 0.01f : 1.0f;
        m_fValue += bLeft ? -fStep : fStep;
        ShowValue();
    }
    m_nLastMove = 0;
    (bLeft ? m_bLeftDrag : m_bRightDrag) = false;
}
