/*
 * Turns the "id" attributes of a list of elements into indexes that can be looked up, and reports
 * the elements that cannot be. It also builds XPath-like paths that address an element by its id.
 */
#include "xml_ids.h"

#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <charconv>

std::vector<int> ReadIds(CXMLParse& reader, const std::string& strElements, std::vector<std::string>* pRefused)
{
    std::vector<std::string> values;
    reader.GetElementAttributeList(strElements, "id", values);
    const auto refuse = [&](const std::string& strWhy) {
        if (pRefused)
            pRefused->push_back(strElements + ": " + strWhy);
    };
    std::vector<int> ids;
    for (const std::string& strValue : values) {
        int nId = 0;
        const auto [end, error] = std::from_chars(strValue.data(), strValue.data() + strValue.size(), nId);
        // Only the exact text "%d" writes matches the look-up by id.
        if (error != std::errc() || end != strValue.data() + strValue.size() || std::to_string(nId) != strValue ||
            nId < 0)
            refuse("an element with the id \"" + strValue + "\", which is not an index");
        else
            ids.push_back(nId);
    }
    // Sorting brings duplicates together. For example, values "3", "03", "1", "3" refuse "03",
    // then sort to 1, 3, 3; adjacent_find reports the second 3 once, and each further copy of an
    // id adds one more refusal before unique drops them.
    std::sort(ids.begin(), ids.end());
    for (auto same = std::adjacent_find(ids.begin(), ids.end()); same != ids.end();
         same = std::adjacent_find(same + 1, ids.end()))
        refuse("a second element with the id \"" + std::to_string(*same) + "\"");
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Elements beyond the number of id values found count as elements without an id, and each one
    // gets its own refusal.
    const long nElements = reader.GetElementCount(strElements);
    for (long i = static_cast<long>(values.size()); i < nElements; ++i)
        refuse("an element without an id");
    return ids;
}

std::vector<int> ReadIdsNotingLosses(CXMLParse& reader, const std::string& strElements, CDVDProject* pProject)
{
    std::vector<std::string> refused;
    std::vector<int> ids = ReadIds(reader, strElements, &refused);
    if (pProject)
        for (const std::string& strWhat : refused)
            pProject->NoteLostOnRead(strWhat);
    return ids;
}

std::string AlbumDataPath(int nIndex)
{
    // For index 2 the path ends in /Album_Data[@id="2"]. The id is written the way to_string
    // writes it, which matches what ReadIds accepts.
    return std::string("//") + CDVDProject::kRootName + "/Album_Data[@id=\"" + std::to_string(nIndex) + "\"]";
}

std::string ChildWithId(const std::string& strParent, const char* szName, int nId)
{
    return strParent + "/" + szName + "[@id=\"" + std::to_string(nId) + "\"]";
}
