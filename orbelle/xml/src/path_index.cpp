/*
 * Answers simple XPath paths from maps made by one pre-order walk of the document: each element's
 * place in document order, its element children by name, and all elements by name. Select splits
 * the path into steps. It takes the first step's elements from anywhere and each later step's from
 * the children of those found so far. An attribute test uses a value index built the first time
 * its parent, name and attribute are asked for. A path it cannot read gets no answer, and the
 * caller turns to XPath.
 */
#include "path_index.h"

#include <algorithm>
#include <cctype>

namespace {

// Names as XPath reads them, limited to plain ASCII; anything else goes to XPath.
bool IsNameChar(char c, bool bFirst)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
           (!bFirst && (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'));
}

// Consumes the name at the start of `text` and leaves `text` untouched when there is none: from
// "menu/item" it takes "menu" and leaves "/item".
std::optional<std::string> ParseName(std::string_view& text)
{
    size_t n = 0;
    while (n < text.size() && IsNameChar(text[n], n == 0))
        ++n;
    if (n == 0)
        return std::nullopt;
    std::string strName(text.substr(0, n));
    text.remove_prefix(n);
    return strName;
}

// The value XPath compares: the content of the attribute of that name without a namespace.
std::optional<std::string> AttributeValue(const xmlNode* pElement, const std::string& strName)
{
    // Namespaced attributes are passed over. A present attribute gives its content, possibly
    // empty, so [@a=""] matches an empty attribute but not a missing one.
    for (const xmlAttr* pAttribute = pElement->properties; pAttribute; pAttribute = pAttribute->next) {
        if (pAttribute->ns || strName != reinterpret_cast<const char*>(pAttribute->name))
            continue;
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pAttribute));
        std::string strValue = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return strValue;
    }
    return std::nullopt;
}

} // namespace

CXMLParse::PathIndex::PathIndex(xmlDoc* pDoc)
{
    Add(xmlDocGetRootElement(pDoc), nullptr);
}

size_t CXMLParse::PathIndex::KeyHash::operator()(const Key& key) const
{
    const auto& [pParent, strName, strAttribute] = key;
    return std::hash<const void*>()(pParent) ^ (std::hash<std::string>()(strName) * 31) ^
           (std::hash<std::string>()(strAttribute) * 131);
}

std::optional<std::vector<xmlNode*>> CXMLParse::PathIndex::Select(std::string_view path)
{
    // Paths such as "//a//b", one with a trailing slash, or one with a predicate such as "[1]"
    // after a name all fall through to XPath.
    if (!path.starts_with("//"))
        return std::nullopt;
    std::vector<Step> steps;
    for (path.remove_prefix(2);;) {
        std::optional<Step> step = ParseStep(path);
        if (!step)
            return std::nullopt;
        steps.push_back(std::move(*step));
        if (path.empty())
            break;
        if (!path.starts_with('/') || path.starts_with("//"))
            return std::nullopt;
        path.remove_prefix(1);
    }
    std::vector<xmlNode*> nodes = Matching(nullptr, steps.front());
    for (auto step = steps.begin() + 1; step != steps.end() && !nodes.empty(); ++step) {
        std::vector<xmlNode*> next;
        for (const xmlNode* pParent : nodes) {
            const std::vector<xmlNode*>& children = Matching(pParent, *step);
            // An element has a single parent, so the lists gathered from different parents never
            // share a node; only their order needs fixing.
            next.insert(next.end(), children.begin(), children.end());
        }
        // Elements of one name may nest, so children of several parents need putting in order.
        if (nodes.size() > 1)
            std::sort(next.begin(), next.end(),
                      [this](const xmlNode* a, const xmlNode* b) { return m_order.at(a) < m_order.at(b); });
        nodes = std::move(next);
    }
    return nodes;
}

std::optional<CXMLParse::PathIndex::Step> CXMLParse::PathIndex::ParseStep(std::string_view& text)
{
    Step step;
    std::optional<std::string> name = ParseName(text);
    if (!name)
        return std::nullopt;
    step.strName = std::move(*name);
    if (!text.starts_with("[@"))
        return step;
    text.remove_prefix(2);
    std::optional<std::string> attribute = ParseName(text);
    if (!attribute || !text.starts_with("=\""))
        return std::nullopt;
    text.remove_prefix(2);
    // The value runs to the next double quote, with no escapes, and must be followed at once by
    // "]". For [@id="3"] the value is "3", and end + 2 skips the quote and the bracket.
    const size_t end = text.find('"');
    if (end == std::string_view::npos || text.substr(end + 1, 1) != "]")
        return std::nullopt;
    step.strAttribute = std::move(*attribute);
    step.strValue = std::string(text.substr(0, end));
    text.remove_prefix(end + 2);
    return step;
}

// An element without a namespace is all a name without a prefix matches; the walk follows element
// children only, as XPath's child and descendant axes do (never into entity references).
void CXMLParse::PathIndex::Add(xmlNode* pElement, const xmlNode* pParent)
{
    for (; pElement; pElement = pElement->next) {
        if (pElement->type != XML_ELEMENT_NODE)
            continue;
        // A namespaced element is not indexed, but its children still are; they are listed under
        // it and so are reachable only through m_anywhere.
        if (!pElement->ns) {
            const std::string strName = reinterpret_cast<const char*>(pElement->name);
            m_order.emplace(pElement, m_order.size());
            m_children[pParent][strName].push_back(pElement);
            m_anywhere[strName].push_back(pElement);
        }
        Add(pElement->children, pElement);
    }
}

const std::vector<xmlNode*>& CXMLParse::PathIndex::Matching(const xmlNode* pParent, const Step& step)
{
    static const std::vector<xmlNode*> kNone;
    static const ByName kNoChildren;
    const auto children = pParent ? m_children.find(pParent) : m_children.end();
    const ByName& byName = pParent ? (children == m_children.end() ? kNoChildren : children->second) : m_anywhere;
    const auto named = byName.find(step.strName);
    if (named == byName.end())
        return kNone;
    if (step.strAttribute.empty())
        return named->second;
    // Elements without the attribute never enter the value index. The references returned stay
    // valid because unordered_map does not move its elements when it grows.
    auto [byValue, bNew] = m_byValue.try_emplace(Key{pParent, step.strName, step.strAttribute});
    if (bNew)
        for (xmlNode* pElement : named->second)
            if (std::optional<std::string> value = AttributeValue(pElement, step.strAttribute))
                byValue->second[*value].push_back(pElement);
    const auto found = byValue->second.find(step.strValue);
    return found == byValue->second.end() ? kNone : found->second;
}
