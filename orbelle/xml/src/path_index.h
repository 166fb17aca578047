// An index of a document's elements, so that the paths the readers use most are answered without an
// XPath search of the whole document: "//Name" followed by child steps "/Name", each step with an
// optional test of one attribute, [@attr="value"]. Every other path goes to XPath. The answers are
// XPath's: elements without a namespace only, in document order.
#pragma once

#include "xml/xml_parse.h"

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

class CXMLParse::PathIndex {
public:
    // One walk of the document; attribute values are indexed when first asked for.
    explicit PathIndex(xmlDoc* pDoc);

    // The elements the path selects; nothing when the path is not of the simple form.
    std::optional<std::vector<xmlNode*>> Select(std::string_view path);

private:
    struct Step {
        std::string strName;
        std::string strAttribute; // empty: no test
        std::string strValue;
    };
    // Elements by name, in document order.
    using ByName = std::unordered_map<std::string, std::vector<xmlNode*>>;
    // Elements of one name below one parent by the value of one attribute.
    using ByValue = std::unordered_map<std::string, std::vector<xmlNode*>>;
    using Key = std::tuple<const xmlNode*, std::string, std::string>;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    static std::optional<Step> ParseStep(std::string_view& text);
    void Add(xmlNode* pElement, const xmlNode* pParent);
    // The elements `step` selects below `pParent`, or anywhere for null.
    const std::vector<xmlNode*>& Matching(const xmlNode* pParent, const Step& step);

    std::unordered_map<const xmlNode*, size_t> m_order;
    std::unordered_map<const xmlNode*, ByName> m_children;
    ByName m_anywhere;
    std::unordered_map<Key, ByValue, KeyHash> m_byValue;
};
