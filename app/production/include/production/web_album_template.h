// The template language of the web album styles: HTML with variables ("$Name"), arithmetic between
// "<%=" and ";%>", "<ca:if>"/"<ca:else>" blocks and the iterator tags the generator drives. A page is
// made by reading the template token by token and processing each token into the output.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

enum EWebTokenKind {
    kWebTokenControl = 0, // "<ca:..." or "</ca..."
    kWebTokenTag = 1,     // any other tag, expressions and declarations included
    kWebTokenText = 2,    // text or a run of white space
    kWebTokenCode = 4,    // "<%" not followed by "="
    kWebTokenComment = 5, // "<!-- ... -->"
};

struct WebTemplateToken {
    std::string strText;
    int nKind = kWebTokenText;
};

// One item of an expression in postfix order.
struct WebExprToken {
    enum Kind { Plus, Minus, Times, Divide, Int, Float, Open, Close, Number } nKind;
    double dValue = 0;
};

// Reads an expression ("int 7/2", "(7+1)*2") into postfix order; -1 on a character the language does
// not know or a ")" without its "(".
int ParseExpression(std::string_view strText, std::vector<WebExprToken>& postfix);
// 0 with the value, or -1 when an operator lacks an operand, a "(" is left over, a division is by
// zero or nothing is left to give.
int EvaluateExpression(const std::vector<WebExprToken>& postfix, double& dValue);

class CWebTemplate {
public:
    // A new template: the cursor at its start.
    void SetTemplate(std::string strText);
    size_t GetCursor() const { return m_nCursor; }
    void SetCursor(size_t nCursor) { m_nCursor = nCursor; }

    void SetVariable(const std::string& strName, std::string strValue);
    // The value, empty for a variable never set.
    std::string GetVariable(const std::string& strName) const;

    // The condition stack back to a single 1.
    void ResetConditions() { m_conditions.assign(1, 1); }
    void ClearOutput() { m_strOutput.clear(); }
    const std::string& GetOutput() const { return m_strOutput; }

    // The next token at the cursor; 0 at the end of the text, else 1.
    int WebTemplate_ReadToken(WebTemplateToken& token);
    // Control tags change the condition stack; any other token is expanded into the output when the
    // top of the stack is 1.
    void WebTemplate_ProcessToken(const WebTemplateToken& token);
    // Reads and processes tokens until one holding `strText` has been read (not processed): 0, or -1
    // at the end of the template.
    int WebTemplate_SkipTo(std::string_view strText);
    // Appends the expansion of one token to the output.
    void ExpandTemplateText(const WebTemplateToken& token);
    // The output as it stands (UTF-8) into the file, replacing it.
    std::error_code WebTemplate_WriteOutput(const std::string& strPath) const;

private:
    std::string ReplaceVariables(std::string_view strText) const;
    std::string ReplaceBareNames(std::string_view strText) const;
    // The longest variable name at the start of `strText`; empty when none.
    std::string_view MatchName(std::string_view strText) const;
    std::string EvaluateSnippet(const std::string& strSnippet) const;

    std::string m_strTemplate;
    size_t m_nCursor = 0;
    std::map<std::string, std::string, std::less<>> m_variables;
    // The longest name in m_variables: no longer run of letters is ever looked up.
    size_t m_nLongestName = 0;
    std::vector<unsigned char> m_conditions{1};
    unsigned char m_bLastIf = 0;
    std::string m_strOutput;
};

// The one template state of the process: variables keep their values from one page, album or run to
// the next until they are set again.
CWebTemplate& TheWebTemplate();
