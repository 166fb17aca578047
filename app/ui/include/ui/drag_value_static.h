// A seven-segment readout of a number that the mouse can change: dragging with the left button moves
// the value by 1 a pixel, with the right button by 0.01; a left click without movement lowers it by one
// step, a right click raises it (1 for whole numbers, 0.01 in float mode). The owner sets the public
// members directly.
#pragma once

#include "cximage/dib.h"

#include <QWidget>

#include <optional>
#include <string>

class CDragValueStatic : public QWidget {
public:
    explicit CDragValueStatic(QWidget* parent = nullptr);

    // Whole-number mode. The format takes one integer ("%d" with flags, width and precision); a format
    // that does not is refused and the stored one kept.
    void SetValueInt(int nValue, bool bReplaceFormat = false, const std::string& format = "%.3d");
    // Float mode; the format takes one floating-point number ("%f" with flags, width and precision).
    void SetValueFloat(float fValue, bool bReplaceFormat = false, const std::string& format = "%.2f");
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }

    float m_fValue = 0.0f;
    float m_fMin = 0.0f;
    float m_fMax = 100.0f;
    int m_nMinChars = 0; // the text is padded in front with spaces to this count; 0: none
    uint16_t m_nMargin = 10;
    bool m_bUseMargin = true;
    bool m_bShowUnlit = true;
    bool m_bExplicitUnlit = false;
    COLORREF m_crBack = 0;
    COLORREF m_crSegment = 0x64FF64;
    COLORREF m_crUnlit = 0;
    bool m_bMouseEnabled = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Stores the format and shows the text; a format that failed (no text) is logged and changes nothing.
    void ShowFormatted(const std::string& format, const std::optional<std::string>& text);
    // Clamps the value to the range and shows it in the current mode.
    void ShowValue();

    std::string m_text = "0";
    std::string m_format = "%.3d";
    bool m_bFloat = false;
    bool m_bLeftDrag = false;
    bool m_bRightDrag = false;
    int m_nLastX = 0;
    int m_nLastMove = 0;
};
