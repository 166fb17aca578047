// Draws on a widget or image by the rules of ui/gdi_geometry.h, with a current pen, brush and point,
// so that drawing code measured in those rules lands on the same pixels. Nothing is anti-aliased.
#pragma once

#include "ui/gdi_geometry.h"

#include <QPainter>

#include <optional>

namespace ui {

class GdiPainter {
public:
    explicit GdiPainter(QPaintDevice* device);

    // For what the adapter does not cover (text, pictures); its pen and brush are the adapter's own.
    QPainter& Painter() { return m_painter; }

    // A solid pen; width 0 selects no pen. Wide pens end in round caps.
    void SelectPen(int nWidth, COLORREF color);
    // std::nullopt selects the hollow brush.
    void SelectBrush(std::optional<COLORREF> color);

    void FillRect(const CxRect& rect, COLORREF color);
    void Rectangle(const CxRect& rect);
    void MoveTo(int x, int y) { m_current = {x, y}; }
    void LineTo(int x, int y);

private:
    QPainter m_painter;
    int m_nPenWidth = 1;
    COLORREF m_penColor = 0;
    std::optional<COLORREF> m_brushColor = 0xFFFFFF;
    QPoint m_current;
};

} // namespace ui
