// The in-place caption editor of the photo editor: an edit without a background of its own over the
// picture. It keeps the area behind it repainted, grows with its text, and can show a dotted frame
// around the text for its parent. Releasing Escape reaches the parent as WM_KEYUP (VK_ESCAPE, 0).
#pragma once

#include "cximage/dib.h"

#include <QLineEdit>

class CTransparentEdit : public QLineEdit {
public:
    static constexpr unsigned WM_KEYUP = 0x0101;
    static constexpr COLORREF kTransparent = 0xFFFFFFFF;

    // The font measures the text; it stays the caller's.
    CTransparentEdit(const QFont* pFont, QWidget* parent);

    // Places the edit (parent coordinates); the frame starts 2 pixels around it.
    void Create(const QRect& rect);
    void SetColors(COLORREF crText, COLORREF crBack);

    void FitToText();
    void InvalidateParentArea();
    // Called from the parent's own painting.
    void DrawDottedFrame(QPainter& parentPainter) const;

    QRect GetFrame() const { return m_rcFrame; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QRect m_rcFrame;
    const QFont* m_pFont;
};
