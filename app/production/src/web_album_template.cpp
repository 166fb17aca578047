/*
 * Expands an album template into HTML. WebTemplate_ReadToken cuts the text into white space, text,
 * comment, tag, control ("<ca:" or "</ca") and code tokens. WebTemplate_ProcessToken keeps a stack
 * of condition flags from <ca:if> and <ca:else>, and passes the other tokens to ExpandTemplateText
 * only while the top flag is 1. Expansion replaces $names with variable values and, inside tags,
 * evaluates "<%= ... ;%>" snippets as integer arithmetic through ParseExpression and
 * EvaluateExpression. SetTemplate and SetVariable come before reading; output collects in
 * m_strOutput until WebTemplate_WriteOutput writes it.
 */
#include "production/web_album_template.h"

#include "core/log.h"
#include "production/web_album_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Higher binds tighter. The casts Int and Float rank above "*" and "/", so a cast takes only the
// operand or parenthesised group after it: "int 7/2" gives 3.5, but "int(7/2)" gives 3.
int Precedence(WebExprToken::Kind nKind)
{
    switch (nKind) {
    case WebExprToken::Plus:
    case WebExprToken::Minus: return 1;
    case WebExprToken::Times:
    case WebExprToken::Divide: return 2;
    case WebExprToken::Int:
    case WebExprToken::Float: return 3;
    case WebExprToken::Open:
    case WebExprToken::Close: return 4;
    case WebExprToken::Number: break;
    }
    return 5;
}

void ReplaceAll(std::string& strText, const std::string& strFrom, const std::string& strTo)
{
    // The search resumes after the inserted text, so a replacement that contains strFrom is not
    // replaced again.
    for (size_t nPos = strText.find(strFrom); nPos != std::string::npos;
         nPos = strText.find(strFrom, nPos + strTo.size()))
        strText.replace(nPos, strFrom.size(), strTo);
}

// Past the double-quoted string that starts at nQuote; the end of the text when it is not closed.
size_t PastQuoted(const std::string& strText, size_t nQuote)
{
    const size_t nClose = strText.find('"', nQuote + 1);
    return nClose == std::string::npos ? strText.size() : nClose + 1;
}

} // namespace

// Converts infix to postfix by the shunting-yard method: "int(640/3)" gives 640 3 / int. Returns
// 0, or -1 on an unknown character or a ")" without its "(".
int ParseExpression(std::string_view strText, std::vector<WebExprToken>& postfix)
{
    postfix.clear();
    std::vector<WebExprToken::Kind> operators;
    size_t i = 0;
    while (i < strText.size()) {
        const char c = strText[i];
        WebExprToken token{WebExprToken::Number};
        // Only the space is passed over; a tab fails like any other unknown character.
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')') {
            constexpr std::string_view kSigns = "+-*/()";
            constexpr WebExprToken::Kind kKinds[] = {WebExprToken::Plus,   WebExprToken::Minus, WebExprToken::Times,
                                                     WebExprToken::Divide, WebExprToken::Open,  WebExprToken::Close};
            token.nKind = kKinds[kSigns.find(c)];
            ++i;
        } else if (c == 'i' || c == 'I') {
            token.nKind = WebExprToken::Int;
            i += 3;
        } else if (c == 'f' || c == 'F') {
            token.nKind = WebExprToken::Float;
            i += 5;
        } else if (IsDigit(c)) {
            size_t nEnd = i;
            while (nEnd < strText.size() && (IsDigit(strText[nEnd]) || strText[nEnd] == '.'))
                ++nEnd;
            // The reading stops at a second point.
            std::from_chars(strText.data() + i, strText.data() + nEnd, token.dValue);
            i = nEnd;
        } else {
            return -1;
        }

        if (token.nKind == WebExprToken::Number) {
            postfix.push_back(token);
        } else if (token.nKind == WebExprToken::Open) {
            operators.push_back(token.nKind);
        } else if (token.nKind == WebExprToken::Close) {
            while (!operators.empty() && operators.back() != WebExprToken::Open) {
                postfix.push_back({operators.back()});
                operators.pop_back();
            }
            if (operators.empty())
                return -1;
            operators.pop_back();
        } else {
            // Equal ranks are popped first, so they group from the left: "8-3-2" gives 8 3 - 2 -,
            // which is 3. There is no unary minus: "-3" gives 3 -, which EvaluateExpression
            // rejects.
            while (!operators.empty() && operators.back() != WebExprToken::Open &&
                   Precedence(operators.back()) >= Precedence(token.nKind)) {
                postfix.push_back({operators.back()});
                operators.pop_back();
            }
            operators.push_back(token.nKind);
        }
    }
    // A "(" never closed is flushed into postfix here, where EvaluateExpression rejects it.
    for (auto it = operators.rbegin(); it != operators.rend(); ++it)
        postfix.push_back({*it});
    return 0;
}

// Runs the postfix list on a stack of doubles and puts the top value in dValue. Returns -1 when an
// operator lacks operands, on division by zero, on a parenthesis, or when the stack ends up empty.
int EvaluateExpression(const std::vector<WebExprToken>& postfix, double& dValue)
{
    std::vector<double> stack;
    for (const WebExprToken& token : postfix) {
        switch (token.nKind) {
        case WebExprToken::Number: stack.push_back(token.dValue); break;
        case WebExprToken::Int:
        case WebExprToken::Float:
            if (stack.empty())
                return -1;
            // Int truncates toward zero, so 7.9 gives 7 and -7.9 gives -7; Float leaves the value
            // as it is.
            if (token.nKind == WebExprToken::Int)
                stack.back() = std::trunc(stack.back());
            break;
        case WebExprToken::Plus:
        case WebExprToken::Minus:
        case WebExprToken::Times:
        case WebExprToken::Divide: {
            if (stack.size() < 2)
                return -1;
            const double dRight = stack.back();
            stack.pop_back();
            double& dLeft = stack.back();
            if (token.nKind == WebExprToken::Plus)
                dLeft += dRight;
            else if (token.nKind == WebExprToken::Minus)
                dLeft -= dRight;
            else if (token.nKind == WebExprToken::Times)
                dLeft *= dRight;
            else if (dRight == 0)
                return -1;
            else
                dLeft /= dRight;
            break;
        }
        case WebExprToken::Open:
        case WebExprToken::Close: return -1;
        }
    }
    if (stack.empty())
        return -1;
    dValue = stack.back();
    return 0;
}

void CWebTemplate::SetTemplate(std::string strText)
{
    // The text ends at its first NUL, as the reader of a C string would see it.
    if (const size_t nNul = strText.find('\0'); nNul != std::string::npos)
        strText.resize(nNul);
    m_strTemplate = std::move(strText);
    m_nCursor = 0;
}

void CWebTemplate::SetVariable(const std::string& strName, std::string strValue)
{
    m_nLongestName = std::max(m_nLongestName, strName.size());
    m_variables[strName] = std::move(strValue);
}

std::string CWebTemplate::GetVariable(const std::string& strName) const
{
    const auto it = m_variables.find(strName);
    // An unknown name and an empty value both give "", so <ca:if> treats them alike.
    return it == m_variables.end() ? std::string() : it->second;
}

// Returns 1 with the next token from m_nCursor, or 0 at the end. Each token's text is the exact
// slice it covers, so the tokens together give back the whole template.
int CWebTemplate::WebTemplate_ReadToken(WebTemplateToken& token)
{
    const std::string& s = m_strTemplate;
    const size_t n = s.size();
    size_t i = m_nCursor;
    if (i >= n)
        return 0;
    if (IsSpace(s[i])) {
        while (i < n && IsSpace(s[i]))
            ++i;
        token.nKind = kWebTokenText;
    } else if (s[i] == '<') {
        const std::string_view rest = std::string_view(s).substr(i + 1);
        if (rest.starts_with("!--")) {
            // To the first ">" with two "-" before it; an open comment runs to the end.
            const size_t nEnd = s.find("-->", i + 2);
            token.nKind = kWebTokenComment;
            i = nEnd == std::string::npos ? n : nEnd + 3;
        } else {
            // A "<%=" at the start of a tag is read as a tag, so ExpandTemplateText evaluates its
            // snippet.
            if (rest.starts_with("ca:") || rest.starts_with("/ca"))
                token.nKind = kWebTokenControl;
            else if (rest.starts_with("%") && !rest.starts_with("%="))
                token.nKind = kWebTokenCode;
            else
                token.nKind = kWebTokenTag;
            ++i;
            while (i < n) {
                // A quoted value is passed over whole, so a ">" inside it does not end the tag.
                if (s[i] == '"') {
                    i = PastQuoted(s, i);
                    continue;
                }
                // A code block ends only at "%>", so "<% if (a > b) %>" stays one token.
                if (s[i] == '>' && (token.nKind != kWebTokenCode || s[i - 1] == '%')) {
                    ++i;
                    break;
                }
                ++i;
            }
        }
    } else {
        // A "(" holds what follows up to its ")", "<" included.
        while (i < n && s[i] != '<') {
            if (s[i] == '(') {
                const size_t nClose = s.find(')', i + 1);
                i = nClose == std::string::npos ? n : nClose + 1;
            } else {
                ++i;
            }
        }
        token.nKind = kWebTokenText;
    }
    token.strText.assign(s, m_nCursor, i - m_nCursor);
    m_nCursor = i;
    return 1;
}

// Control tags change m_conditions, whose top is read here, so the stack must hold a bottom flag
// before the first token. Control tags other than if, else and their closers are ignored.
void CWebTemplate::WebTemplate_ProcessToken(const WebTemplateToken& token)
{
    const std::string& t = token.strText;
    if (token.nKind != kWebTokenControl) {
        if (m_conditions.back() == 1)
            ExpandTemplateText(token);
        return;
    }
    if (t.find("<ca:if") != std::string::npos) {
        // The name follows the "$" after the first double quote.
        std::string strName;
        // For <ca:if cond="$Title"> the character after the quote is skipped, and "Title" is read
        // up to the first non-letter.
        if (const size_t nQuote = t.find('"'); nQuote != std::string::npos)
            for (size_t i = nQuote + 2; i < t.size() && IsLetter(t[i]); ++i)
                strName += t[i];
        const bool bSet = !GetVariable(strName).empty();
        // A nested if shows its region only when the enclosing region shows as well.
        m_conditions.push_back(bSet && m_conditions.back() == 1 ? 1 : 0);
    } else if (t.find("<ca:else>") != std::string::npos) {
        // A <ca:else> follows an if that is already closed. After <ca:if
        // ...>A</ca:if><ca:else>B</ca:else>, B shows only when the if's flag was 0, and then only
        // while the enclosing region shows.
        m_conditions.push_back(m_bLastIf == 1 ? 0 : m_conditions.back());
    } else if (t.find("</ca:else>") != std::string::npos || t.find("</ca:if>") != std::string::npos) {
        // A closing tag without its opening one leaves the bottom flag in place.
        if (m_conditions.size() < 2) {
            TheLog().WriteError("Web template: %s without its opening tag", t.c_str());
            return;
        }
        if (t.find("</ca:else>") == std::string::npos)
            m_bLastIf = m_conditions.back();
        m_conditions.pop_back();
    }
}

// Processes tokens until one contains strText, then returns 0 with that token read but neither
// processed nor written, the cursor standing after it. Returns -1 when the template ends first.
int CWebTemplate::WebTemplate_SkipTo(std::string_view strText)
{
    WebTemplateToken token;
    while (WebTemplate_ReadToken(token)) {
        if (token.strText.find(strText) != std::string::npos)
            return 0;
        WebTemplate_ProcessToken(token);
    }
    return -1;
}

// With variables "Creator" and "CreatorSite", "CreatorSiteX" gives "CreatorSite". A name holding
// characters other than letters is never matched.
std::string_view CWebTemplate::MatchName(std::string_view strText) const
{
    // Bounded by the longest name, so that a long run of letters costs no more than a short one.
    size_t nLength = 0;
    while (nLength < strText.size() && nLength < m_nLongestName && IsLetter(strText[nLength]))
        ++nLength;
    for (; nLength > 0; --nLength)
        if (m_variables.contains(strText.substr(0, nLength)))
            return strText.substr(0, nLength);
    return {};
}

// One pass, the longest name first ("$CreatorSite" is not "$Creator" + "Site"); a value is never read
// again for names, so a value holding "$" stays as it is.
std::string CWebTemplate::ReplaceVariables(std::string_view strText) const
{
    std::string strOut;
    for (size_t i = 0; i < strText.size();) {
        // A "$" not followed by a known name, as in "$5", is copied as it is.
        const std::string_view strName = strText[i] == '$' ? MatchName(strText.substr(i + 1)) : std::string_view();
        if (strName.empty()) {
            strOut += strText[i++];
            continue;
        }
        strOut += m_variables.find(strName)->second;
        i += 1 + strName.size();
    }
    return strOut;
}

// Replaces known names without a "$", at any position, even inside a longer word: with Width set
// to 640, "Width/2" becomes "640/2".
std::string CWebTemplate::ReplaceBareNames(std::string_view strText) const
{
    std::string strOut;
    for (size_t i = 0; i < strText.size();) {
        const std::string_view strName = MatchName(strText.substr(i));
        if (strName.empty()) {
            strOut += strText[i++];
            continue;
        }
        strOut += m_variables.find(strName)->second;
        i += strName.size();
    }
    return strOut;
}

std::string CWebTemplate::EvaluateSnippet(const std::string& strSnippet) const
{
    std::string strExpr = ReplaceBareNames(strSnippet);
    // The characters of "<%=" are trimmed from the front and those of ";%>" from the back, as sets
    // rather than as sequences.
    const size_t nFirst = strExpr.find_first_not_of("<%=");
    const size_t nLast = strExpr.find_last_not_of(";%>");
    strExpr =
        nFirst == std::string::npos || nLast < nFirst ? std::string() : strExpr.substr(nFirst, nLast - nFirst + 1);
    // With Width set to 640, "<%= (int)(Width/3) ;%>" has become " (int)(640/3) ", and now becomes
    // " int(640/3) ", which evaluates to 213.
    ReplaceAll(strExpr, "(int)", "int");
    ReplaceAll(strExpr, "(float)", "float");
    std::vector<WebExprToken> postfix;
    double dValue = 0;
    // Any failure, or a NaN result, puts 0 in place of the snippet.
    if (ParseExpression(strExpr, postfix) != 0 || EvaluateExpression(postfix, dValue) != 0 || std::isnan(dValue)) {
        TheLog().WriteError("Web template: the expression %s gives nothing; 0 is written", strSnippet.c_str());
        return "0";
    }
    // Results beyond int are clamped before truncation, so 1e12 gives 2147483647.
    dValue = std::trunc(std::clamp(dValue, double(INT_MIN), double(INT_MAX)));
    return std::to_string(static_cast<int>(dValue));
}

void CWebTemplate::ExpandTemplateText(const WebTemplateToken& token)
{
    if (token.nKind == kWebTokenCode) {
        m_strOutput += ' ';
        return;
    }
    std::string strText =
        token.strText.find('$') == std::string::npos ? token.strText : ReplaceVariables(token.strText);
    if (token.nKind == kWebTokenTag) {
        // Each pass replaces every copy of the first snippet with its value. A "<%=" without ";%>"
        // stops the loop and leaves the rest as it is. Variables were replaced before this loop,
        // so a "$name" inside a snippet is already its value.
        for (size_t nStart = strText.find("<%="); nStart != std::string::npos; nStart = strText.find("<%=")) {
            const size_t nEnd = strText.find(";%>", nStart + 3);
            if (nEnd == std::string::npos)
                break;
            const std::string strSnippet = strText.substr(nStart, nEnd + 3 - nStart);
            ReplaceAll(strText, strSnippet, EvaluateSnippet(strSnippet));
        }
    }
    m_strOutput += strText;
}

std::error_code CWebTemplate::WebTemplate_WriteOutput(const std::string& strPath) const
{
    return WriteTextFile(strPath, m_strOutput);
}

CWebTemplate& TheWebTemplate()
{
    // Made on first use and shared by every caller, together with its variables, conditions and
    // output.
    static CWebTemplate webTemplate;
    return webTemplate;
}
