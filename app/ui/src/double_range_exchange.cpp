/*
 * Reads and checks a floating point value typed into a dialog's line edit. ParseEditDouble accepts
 * the edit text only if the whole text is one number. CheckDoubleRange reads an interval written
 * inside the control's label and builds a warning when the value lies outside it.
 * DDX_TextDoubleRange joins the two for dialog data exchange: loading writes the value into the
 * edit, and saving parses it, checks its range, then either stores it or warns and returns the
 * user to the edit.
 */
#include "ui/double_range_exchange.h"

#include "ui/ctrl_id.h"
#include "ui/message_box.h"

#include "core/nocase.h"
#include "core/text.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <QLineEdit>

#include <algorithm>
#include <cfloat>
#include <cstdlib>

namespace ui {

namespace {

// Only this many leading characters of the edit text are parsed.
constexpr size_t kMaxEditText = 31;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The later of the last places of two characters; npos when neither occurs.
size_t LastOf(std::string_view text, char a, char b)
{
    const size_t nA = text.rfind(a);
    const size_t nB = text.rfind(b);
    if (nA == std::string_view::npos)
        return nB;
    return nB == std::string_view::npos ? nA : std::max(nA, nB);
}

double BoundValue(std::string_view text)
{
    return std::strtod(std::string(text).c_str(), nullptr);
}

} // namespace

std::optional<double> ParseEditDouble(std::string_view text)
{
    const std::string copy(text.substr(0, kMaxEditText));
    const char* start = copy.c_str();
    while (IsBlank(*start))
        ++start;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // A zero result whose text does not start with '0' means nothing was parsed: "abc" and an
    // empty text both give 0 with another first character, so both are rejected.
    if (value == 0 && *start != '0')
        return std::nullopt;
    // Blanks may follow the number, but anything else after it, as in "12x", rejects the whole
    // text.
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return value;
}

std::optional<std::string> CheckDoubleRange(double value, std::string_view label)
{
    // The interval runs from the last '(' or '[' to the last ')' or ']', split at the first comma
    // after the opening bracket. For example, "Speed [0,10)" gives a low bound of 0 that is
    // included and a high bound of 10 that is not, so a value of 10 gets "Speed is out of range.
    // The valid value range is [0,10)."
    const size_t nOpen = LastOf(label, '(', '[');
    if (nOpen == std::string_view::npos)
        return std::nullopt;
    const size_t nComma = label.find(',', nOpen);
    const size_t nClose = LastOf(label, ')', ']');
    if (nComma == std::string_view::npos || nClose == std::string_view::npos || nClose < nComma)
        return std::nullopt;

    const std::string_view loText = TrimView(label.substr(nOpen + 1, nComma - nOpen - 1));
    const std::string_view hiText = TrimView(label.substr(nComma + 1, nClose - nComma - 1));
    const bool bLoInclusive = label[nOpen] == '[';
    const bool bHiInclusive = label[nClose] == ']';
    // "-~" or "-inf" as the low bound, or "~" or "inf" as the high one, means that side has no
    // limit; with no limit on either side, every value passes.
    const bool bLo = !(loText == "-~" || EqualNoCase(loText, "-inf"));
    const bool bHi = !(hiText == "~" || EqualNoCase(hiText, "inf"));
    const double lo = bLo ? BoundValue(loText) : -DBL_MAX;
    const double hi = bHi ? BoundValue(hiText) : DBL_MAX;

    const bool bAtLo = bLoInclusive && value == lo;
    const bool bAtHi = bHiInclusive && value == hi;
    // The text before the bracket names the value in the message; a label that starts with the
    // bracket gets "Value " instead.
    const std::string prefix =
        (nOpen == 0 ? std::string("Value ") : std::string(label.substr(0, nOpen))) + "is out of range. ";
    if (bLo && bHi) {
        if ((value > lo && value < hi) || bAtLo || bAtHi)
            return std::nullopt;
        return prefix + "The valid value range is " + std::string(label.substr(nOpen, nClose - nOpen + 1)) + ".";
    }
    if (bLo) {
        if (value > lo || bAtLo)
            return std::nullopt;
        return prefix + "The value should be greater than " + (bLoInclusive ? "or equal to " : "") +
               std::string(loText);
    }
    if (bHi) {
        if (value < hi || bAtHi)
            return std::nullopt;
        return prefix + "The value should be less than " + (bHiInclusive ? "or equal to " : "") + std::string(hiText);
    }
    return std::nullopt;
}

} // namespace ui

bool DDX_TextDoubleRange(CDataExchange* pDX, int nIDC, double& value, const char* pszLabel)
{
    auto* edit = qobject_cast<QLineEdit*>(ui::FindCtrl(pDX->m_pDlgWnd, nIDC));
    if (edit == nullptr)
        return false;
    if (!pDX->m_bSaveAndValidate) {
        // Loading shows three significant digits, so 12.345 appears as 12.3.
        edit->setText(QString::asprintf("%.*g", 3, value));
        return true;
    }
    // Only an edit the user can reach is asked about; any other keeps the variable as it was.
    const bool bAsk = edit->isVisible() && edit->isEnabled();
    const std::optional<double> typed = ui::ParseEditDouble(edit->text().toStdString());
    std::optional<std::string> problem;
    if (!typed)
        problem = LoadLangString(AFX_IDP_PARSE_REAL);
    else if (pszLabel != nullptr)
        problem = ui::CheckDoubleRange(*typed, pszLabel);
    if (!problem) {
        value = *typed;
        return true;
    }
    if (!bAsk)
        return true;
    ui::ShowMessageBox(pDX->m_pDlgWnd, {*problem, {}, ui::BoxIcon::Warning});
    edit->setFocus();
    edit->selectAll();
    return false;
}
