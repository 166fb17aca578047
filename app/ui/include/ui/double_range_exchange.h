// Moves a double between a variable and an edit box of a dialog, checking it against an interval written
// at the end of a label such as "Pan X limit to [-100.00, 100.00]": "[" and "]" include a bound, "(" and
// ")" exclude it, "-~" or "-inf" and "~" or "inf" mean no bound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QWidget;

// A dialog's data exchange: saving moves what the controls show into the variables.
struct CDataExchange {
    QWidget* m_pDlgWnd = nullptr;
    bool m_bSaveAndValidate = false;
};

namespace ui {

// The edit text as a number: blanks and tabs around one number and nothing else; std::nullopt otherwise.
std::optional<double> ParseEditDouble(std::string_view text);
// Why the value lies outside the label's interval; std::nullopt when it lies inside or the label holds no
// interval.
std::optional<std::string> CheckDoubleRange(double value, std::string_view label);

} // namespace ui

// Saving, a variable takes only an accepted value. A text that is no number, or a value outside the
// interval, is shown in a message box and fails the exchange (the focus goes back to the edit) while the
// edit is visible and enabled; for a hidden or disabled edit the exchange succeeds and the variable
// keeps its value. Loading writes the value with three significant digits. A null label checks nothing.
bool DDX_TextDoubleRange(CDataExchange* pDX, int nIDC, double& value, const char* pszLabel);
