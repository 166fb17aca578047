// A spin button that steps a double in its buddy edit by a fixed step inside a range, keeping an integer
// position of its own (at most 32767 steps) in step with the buddy's value.
#pragma once

#include <QWidget>

#include <string>

class QLineEdit;

namespace ui {

// The value as the buddy shows it: "%g" with decimals -1, else n decimals in fixed form (exponent form
// when "%g" needed an exponent); with trimming, trailing zeros and then a trailing decimal point go
// (before the exponent, which stays as it is).
std::string FormatSpinValue(double value, int nDecimals, bool bTrimZeros, char chDecimalPoint);

} // namespace ui

class CDoubleSpinButton : public QWidget {
public:
    explicit CDoubleSpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    // Stepping past an end goes round to the other end instead of stopping there.
    void SetWrap(bool bWrap) { m_bWrap = bWrap; }

    void SetPos(double value);
    // The buddy's text as a number; 0 without a buddy.
    double GetPos() const;
    void SetRangeAndDelta(double dMin, double dMax, double dDelta);
    void SetDecimals(int nDecimals) { m_nDecimals = nDecimals; }

    int GetIntRange() const { return m_nIntRange; }
    int GetIntPos() const { return m_nIntPos; }

    // One step up (+1) or down (-1), as a press on an arrow does.
    void Step(int nDelta);

    int m_bTrimZeros = 1;

    QSize sizeHint() const override { return {16, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void WriteBuddy(double value);
    void MoveIntPos(double value);

    double m_dMin = 0.0;
    double m_dMax = 100.0;
    double m_dDelta = 1.0;
    int m_nIntRange = 100;
    int m_nIntPos = 0;
    int m_nDecimals = -1;
    bool m_bWrap = false;
    char m_chDecimalPoint;
    QLineEdit* m_pBuddy = nullptr;
};
