/*
 * A spin button that steps a floating point value kept as text in a buddy line edit. GetPos parses
 * the buddy text, and SetPos writes the text back through FormatSpinValue and mirrors the value as
 * an integer position from 0 to m_nIntRange. Clicks step the value by the delta, and past either
 * end it is clamped or wrapped. The decimal point comes from the C locale at construction, the
 * same locale that the C library formatting and parsing here use.
 */
#include "ui/double_spin_button.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

// Trailing zeros, then a trailing decimal point, leave a number that has a decimal point.
void TrimZeros(std::string& number, char chDecimalPoint)
{
    // A whole number such as "100" has no decimal point and keeps its zeros.
    if (number.find(chDecimalPoint) == std::string::npos)
        return;
    while (!number.empty() && number.back() == '0')
        number.pop_back();
    if (!number.empty() && number.back() == chDecimalPoint)
        number.pop_back();
}

} // namespace

// The %g text chooses the style, so a value that %g prints with an exponent keeps exponent
// notation. For example, 2.5 with 3 decimals gives "2.500", trimmed to "2.5"; 1e20 gives
// "1.000e+20", where only the mantissa is trimmed, giving "1e+20".
std::string FormatSpinValue(double value, int nDecimals, bool bTrimZeros, char chDecimalPoint)
{
    char shortestText[64];
    std::snprintf(shortestText, sizeof shortestText, "%g", value);
    const std::string shortest = shortestText;
    if (nDecimals < 0)
        return shortest;
    const bool bExponent = shortest.find('e') != std::string::npos;
    // The C library rounds as the buddy's readers expect.
    char buffer[512];
    if (bExponent)
        std::snprintf(buffer, sizeof buffer, "%.*e", nDecimals, value);
    else
        std::snprintf(buffer, sizeof buffer, "%.*f", nDecimals, value);
    const std::string text = buffer;
    if (!bTrimZeros)
        return text;
    const size_t nE = bExponent ? text.find('e') : text.size();
    std::string mantissa = text.substr(0, nE);
    TrimZeros(mantissa, chDecimalPoint);
    return mantissa + text.substr(nE);
}

} // namespace ui

CDoubleSpinButton::CDoubleSpinButton(QWidget* parent)
    : QWidget(parent), m_chDecimalPoint(*std::localeconv()->decimal_point)
{
    SetRangeAndDelta(m_dMin, m_dMax, m_dDelta);
}

void CDoubleSpinButton::SetBuddy(QLineEdit* buddy)
{
    m_pBuddy = buddy;
    SetRangeAndDelta(m_dMin, m_dMax, m_dDelta);
}

void CDoubleSpinButton::SetRangeAndDelta(double dMin, double dMax, double dDelta)
{
    m_dMin = dMin;
    m_dMax = dMax;
    m_dDelta = dDelta;
    // A zero delta stores the range but leaves the integer range and position as they were, so the
    // division below never sees zero.
    if (dDelta == 0)
        return;
    // For example, 0..1 with a delta of 0.1 gives 10 steps; the count is capped at 32767.
    m_nIntRange = static_cast<int>(std::min(std::fabs((dMax - dMin) / dDelta), 32767.0));
    MoveIntPos(GetPos());
}

double CDoubleSpinButton::GetPos() const
{
    // Text that is not a number reads as 0.
    return m_pBuddy ? std::atof(m_pBuddy->text().toUtf8().constData()) : 0;
}

void CDoubleSpinButton::SetPos(double value)
{
    WriteBuddy(value);
    MoveIntPos(value);
}

void CDoubleSpinButton::WriteBuddy(double value)
{
    if (m_pBuddy)
        m_pBuddy->setText(
            QString::fromStdString(ui::FormatSpinValue(value, m_nDecimals, m_bTrimZeros != 0, m_chDecimalPoint)));
}

void CDoubleSpinButton::MoveIntPos(double value)
{
    if (m_dMax == m_dMin)
        return;
    if (value < m_dMin)
        m_nIntPos = 0;
    else if (value > m_dMax)
        m_nIntPos = m_nIntRange;
    else
        m_nIntPos = static_cast<int>((value - m_dMin) / (m_dMax - m_dMin) * m_nIntRange + 0.5);
}

void CDoubleSpinButton::Step(int nDelta)
{
    double value = GetPos() + nDelta * m_dDelta;
    // A value off an end by no more than rounding noise is left as it is.
    if (nDelta < 0) {
        // Past an end by more than the tolerance, the value wraps to the other end or stops at
        // this one. For example, with a minimum of 0 and a delta of 0.1, stepping down from 0.05
        // gives -0.05, which becomes 0, or the maximum when wrapping is on.
        const double tolerance = std::max(1e-9, 1e-9 * std::fabs(std::max(value, m_dMin)));
        if (m_dMin - value > tolerance)
            value = m_bWrap ? m_dMax : m_dMin;
    } else {
        const double tolerance = std::max(1e-9, 1e-9 * std::fabs(std::max(value, m_dMax)));
        if (value - m_dMax > tolerance)
            value = m_bWrap ? m_dMin : m_dMax;
    }
    SetPos(value);
}

void CDoubleSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Step(event->position().y() < height() / 2.0 ? 1 : -1);
}

void CDoubleSpinButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // With an odd height the lower arrow gets the extra pixel: a height of 21 gives halves of 10
    // and 11.
    const int nHalf = height() / 2;
    for (const auto& [area, arrow] :
         {std::pair{QRect(0, 0, width(), nHalf), QStyle::PE_IndicatorArrowUp},
          std::pair{QRect(0, nHalf, width(), height() - nHalf), QStyle::PE_IndicatorArrowDown}}) {
        option.rect = area;
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
        painter.drawPrimitive(arrow, option);
    }
}
