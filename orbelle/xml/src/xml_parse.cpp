/*
 * Implements CXMLParse over libxml2. InitXMLParse reads the file's bytes, parses them in memory
 * with the network off and the first error kept, and puts the tree in a fresh Document. Every
 * look-up then goes through Document::Select, which tries the PathIndex built on first use and
 * otherwise runs a full XPath evaluation. The string attribute getter is the base of the numeric
 * and colour getters, which read its text with LeadingNumber.
 */
#include "xml/xml_parse.h"

#include "path_index.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

// The DOM treats XML white space (not the locale's) as blank.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A null text counts as blank.
bool IsBlank(const xmlChar* text)
{
    for (; text && *text; ++text)
        if (!IsXmlSpace(static_cast<char>(*text)))
            return false;
    return true;
}

// Text of a node as the DOM reports it by default: whitespace-only text between elements is not
// kept, and the result is trimmed.
void AppendNodeText(const xmlNode* node, std::string& out)
{
    // For <a> <b>x</b> </a> the blank text around b is dropped, giving "x". CDATA is kept even
    // when it is blank, and comments, processing instructions and other node types add nothing.
    switch (node->type) {
    case XML_TEXT_NODE:
        if (!IsBlank(node->content))
            out += reinterpret_cast<const char*>(node->content);
        return;
    case XML_CDATA_SECTION_NODE:
        if (node->content)
            out += reinterpret_cast<const char*>(node->content);
        return;
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        for (const xmlNode* child = node->children; child; child = child->next)
            AppendNodeText(child, out);
        return;
    default: return;
    }
}

std::string NodeText(const xmlNode* node)
{
    std::string text;
    AppendNodeText(node, text);
    // Trims XML white space from both ends, so "\n  Hi there \n" gives "Hi there".
    size_t first = 0;
    while (first < text.size() && IsXmlSpace(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsXmlSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The leading number of `text` in `base` as the C scanners read it (leading blanks, a sign, "0x" for
// base 16); nothing when there is none or it does not fit in 64 bits.
std::optional<long long> LeadingNumber(const std::string& text, int base)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = 0;
    if (base == 16) {
        // For negative text, strtoull returns the negation wrapped to 64 bits, so "-1" gives
        // 0xFFFFFFFFFFFFFFFF. The band check keeps that wrapped range and 32-bit values, and a
        // later cast to 32 bits turns "-1" into 0xFFFFFFFF.
        const unsigned long long u = std::strtoull(begin, &end, 16);
        if (u > std::numeric_limits<uint32_t>::max() && u < 0xFFFFFFFF00000000ull)
            return std::nullopt;
        value = static_cast<long long>(u);
    } else {
        value = std::strtoll(begin, &end, base);
    }
    // On overflow the scanners still return their largest value, so errno must be checked; end ==
    // begin means no digits were read.
    if (end == begin || errno == ERANGE)
        return std::nullopt;
    return value;
}

void InitLibxml()
{
    // libxml2 is initialised once per process, even when parsers are made on several threads.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Keeps XPath errors unprinted; a failed evaluation shows only as -1.
void IgnoreXPathError(void*, xmlErrorPtr) {}

// While it lives, the parser's errors on this thread come here, and it keeps the first of them: the
// mistake itself, where the last one is often only what followed from it.
class FirstErrorScope {
public:
    // Saves the handler in place so the destructor can put it back; this is also why the scope
    // cannot be copied.
    FirstErrorScope() : m_previous(xmlStructuredError), m_pPreviousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(&m_first, Keep);
    }
    ~FirstErrorScope()
    {
        xmlSetStructuredErrorFunc(m_pPreviousContext, m_previous);
        // Frees the strings that xmlCopyError gave the kept error.
        xmlResetError(&m_first);
    }
    FirstErrorScope(const FirstErrorScope&) = delete;
    FirstErrorScope& operator=(const FirstErrorScope&) = delete;

    // Its code is XML_ERR_OK while there was none.
    const xmlError& First() const { return m_first; }

private:
    static void Keep(void* pFirst, xmlErrorPtr pError)
    {
        auto* first = static_cast<xmlError*>(pFirst);
        // Only errors and fatal errors count, and only while none is kept yet; warnings never take
        // the place.
        if (first->code == XML_ERR_OK && pError && pError->level >= XML_ERR_ERROR)
            xmlCopyError(pError, first);
    }

    xmlError m_first{};
    xmlStructuredErrorFunc m_previous;
    void* m_pPreviousContext;
};

} // namespace

struct CXMLParse::Document {
    ~Document()
    {
        // The index holds pointers into the tree, so it goes before the tree is freed.
        pIndex.reset();
        xmlFreeDoc(pDoc);
    }

    // The nodes the path selects, in document order. Returns 0, or -1 when the path cannot be
    // evaluated.
    long Select(const std::string& strPath, std::vector<xmlNode*>& nodes)
    {
        nodes.clear();
        // An empty document selects nothing but counts as evaluated, so look-ups on it report no
        // match rather than an error.
        if (!pDoc)
            return 0;
        if (!pIndex)
            pIndex = std::make_unique<PathIndex>(pDoc);
        if (std::optional<std::vector<xmlNode*>> indexed = pIndex->Select(strPath)) {
            nodes = std::move(*indexed);
            return 0;
        }
        xmlXPathContext* context = xmlXPathNewContext(pDoc);
        if (!context)
            return -1;
        context->error = IgnoreXPathError;
        xmlXPathObject* result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(strPath.c_str()), context);
        long lResult = -1;
        // An expression that evaluates to a number, string or boolean, such as count(//a), is not
        // a node set and gives -1.
        if (result && result->type == XPATH_NODESET) {
            if (xmlNodeSet* set = result->nodesetval) {
                // XPath node sets need not be in document order; sorting makes the first node the
                // same one the index would give.
                xmlXPathNodeSetSort(set);
                nodes.assign(set->nodeTab, set->nodeTab + set->nodeNr);
            }
            lResult = 0;
        }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return lResult;
    }

    // The first node in document order that the path selects. Returns 1 when there is none and -1
    // when the path cannot be evaluated.
    long SelectFirst(const std::string& strPath, xmlNode*& pNode)
    {
        std::vector<xmlNode*> nodes;
        pNode = nullptr;
        if (Select(strPath, nodes) != 0)
            return -1;
        if (nodes.empty())
            return 1;
        pNode = nodes.front();
        return 0;
    }

    xmlDoc* pDoc = nullptr;
    std::unique_ptr<PathIndex> pIndex; // made at the first look-up
    std::string strError;
};

CXMLParse::CXMLParse() : m_pDocument(std::make_unique<Document>())
{
    // The Document made above lets look-ups run before any InitXMLParse; they find nothing.
    InitLibxml();
}

CXMLParse::~CXMLParse() = default;

long CXMLParse::InitXMLParse(const std::string& strPath)
{
    m_strPath = strPath;
    // The old document is dropped first, so every failure below leaves an empty one.
    m_pDocument = std::make_unique<Document>();

    // Read the bytes ourselves so that the path is only ever a path, never a URI or a compressed
    // stream.
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        m_pDocument->strError = strPath + ": cannot open the file";
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // xmlCtxtReadMemory takes the length as an int, so larger files are refused.
    if (file.bad() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        m_pDocument->strError = strPath + ": cannot read the file";
        return 1;
    }

    // No network, no entity expansion, no messages on stderr: the error is kept for the caller.
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        m_pDocument->strError = "out of memory";
        return 1;
    }
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // Declared before the read so that every parse error reaches it; it restores the previous
    // handler when the function returns.
    const FirstErrorScope errors;
    xmlDoc* doc =
        xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), strPath.c_str(), nullptr, options);
    if (!doc || !context->wellFormed) {
        const xmlError& first = errors.First();
        // "path:line: message", as compilers name the place of a mistake.
        m_pDocument->strError = strPath + ":";
        if (first.line > 0)
            m_pDocument->strError += std::to_string(first.line) + ":";
        m_pDocument->strError += std::string(" ") + (first.message ? first.message : "not well-formed\n");
        while (!m_pDocument->strError.empty() && m_pDocument->strError.back() == '\n')
            m_pDocument->strError.pop_back();
        xmlFreeDoc(doc);
    } else {
        m_pDocument->pDoc = doc;
    }
    xmlFreeParserCtxt(context);
    // Failure shows only through IsDocumentParsed and GetParseError.
    return 1;
}

bool CXMLParse::IsDocumentParsed() const
{
    return m_pDocument->pDoc != nullptr;
}

const std::string& CXMLParse::GetParseError() const
{
    return m_pDocument->strError;
}

long CXMLParse::GetElementAttribute(const std::string& strPath, const std::string& strName, std::string& strValue)
{
    strValue.clear();
    xmlNode* node = nullptr;
    const long lResult = m_pDocument->SelectFirst(strPath, node);
    if (lResult != 0)
        return lResult;
    // Only elements carry attributes; any other node answers found and empty.
    if (node->type != XML_ELEMENT_NODE)
        return 0;
    xmlAttr* attribute = xmlHasProp(node, reinterpret_cast<const xmlChar*>(strName.c_str()));
    // xmlHasProp can also return a DTD declaration for a defaulted attribute; only a real
    // attribute node counts.
    if (!attribute || attribute->type != XML_ATTRIBUTE_NODE)
        return -1;
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
    strValue = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return 0;
}

long CXMLParse::GetElementAttribute(const std::string& strPath, const std::string& strName, int& nValue)
{
    std::string strText;
    const long lResult = GetElementAttribute(strPath, strName, strText);
    if (lResult != 0)
        return lResult;
    // "12px" gives 12. Text without a leading number, or one outside int's range, leaves nValue as
    // it was while still returning 0.
    const std::optional<long long> value = LeadingNumber(strText, 10);
    if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        nValue = static_cast<int>(*value);
    return 0;
}

long CXMLParse::GetElementAttribute(const std::string& strPath, const std::string& strName, uint32_t& dwValue)
{
    std::string strText;
    const long lResult = GetElementAttribute(strPath, strName, strText);
    if (lResult != 0)
        return lResult;
    // As "%u" does, a negative number wraps.
    const std::optional<long long> value = LeadingNumber(strText, 10);
    // Negative values down to -4294967295 are kept and wrap on the cast, so "-1" stores
    // 4294967295.
    if (value && *value >= -static_cast<long long>(std::numeric_limits<uint32_t>::max()) &&
        *value <= static_cast<long long>(std::numeric_limits<uint32_t>::max()))
        dwValue = static_cast<uint32_t>(*value);
    return 0;
}

long CXMLParse::GetElementAttributeColor(const std::string& strPath, const std::string& strName, uint32_t& dwColor)
{
    std::string strText;
    const long lResult = GetElementAttribute(strPath, strName, strText);
    if (lResult != 0)
        return lResult;
    if (const std::optional<long long> value = LeadingNumber(strText, 16))
        dwColor = static_cast<uint32_t>(*value);
    return 0;
}

long CXMLParse::GetElementAttributeColorNew(const std::string& strPath, const std::string& strName, uint32_t& dwColor)
{
    std::string strText;
    const long lResult = GetElementAttribute(strPath, strName, strText);
    if (lResult != 0)
        return lResult;
    if (const std::optional<long long> value = LeadingNumber(strText, 16)) {
        const uint32_t dwRgb = static_cast<uint32_t>(*value);
        // Swaps the lowest and third bytes and keeps the other two, so "0x123456" becomes
        // 0x563412.
        dwColor = (dwRgb & 0xFF00FF00u) | ((dwRgb & 0xFFu) << 16) | ((dwRgb >> 16) & 0xFFu);
    }
    return 0;
}

long CXMLParse::GetElementAttributeList(const std::string& strPath, const std::string& strName,
                                        std::vector<std::string>& values)
{
    values.clear();
    std::vector<xmlNode*> nodes;
    if (m_pDocument->Select(strPath, nodes) != 0)
        return -1;
    // Selected nodes that are not elements, and elements without the attribute, are skipped. A
    // result of 0 can therefore mean either no match or no attribute.
    for (xmlNode* node : nodes) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(strName.c_str()));
        if (!value)
            continue;
        values.emplace_back(reinterpret_cast<const char*>(value));
        xmlFree(value);
    }
    return static_cast<long>(values.size());
}

long CXMLParse::GetElementCount(const std::string& strPath)
{
    std::vector<xmlNode*> nodes;
    if (m_pDocument->Select(strPath, nodes) != 0)
        return -1;
    // Counts every node the path selects, including any text or attribute nodes an XPath
    // expression returns.
    return static_cast<long>(nodes.size());
}

long CXMLParse::GetElementText(const std::string& strPath, std::string& strText)
{
    xmlNode* node = nullptr;
    // Here no match also returns -1, as a path that cannot be evaluated does.
    if (m_pDocument->SelectFirst(strPath, node) != 0)
        return -1;
    strText = NodeText(node);
    return 0;
}

long CXMLParse::GetTextInfo(const std::string& strPath, std::string& strFont, int& nSize, uint32_t& dwColor, int& x,
                            int& y)
{
    // Each default applies only when the look-up returns nonzero. A size that is present but not a
    // number returns 0 and leaves the caller's nSize in place of 16. The colour is read as
    // written, not red first.
    if (GetElementAttribute(strPath, "font", strFont) != 0)
        strFont = "arial";
    if (GetElementAttribute(strPath, "size", nSize) != 0)
        nSize = 16;
    if (GetElementAttributeColor(strPath, "color", dwColor) != 0)
        dwColor = 0xFFFFFF;
    if (GetElementAttribute(strPath, "x0", x) != 0)
        x = 100;
    if (GetElementAttribute(strPath, "y0", y) != 0)
        y = 100;
    return 0;
}
