#include "xml_ids.h"

#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <charconv>

std::vector<int> ReadIds(CXMLParse& reader, const std::string& strElements, int nCount)
{
    std::vector<std::string> values;
    reader.GetElementAttributeList(strElements, "id", values);
    std::vector<int> ids;
    for (const std::string& strValue : values) {
        int nId = 0;
        const auto [end, error] = std::from_chars(strValue.data(), strValue.data() + strValue.size(), nId);
        // Only the exact text "%d" writes matches the look-up by id.
        if (error != std::errc() || end != strValue.data() + strValue.size() || std::to_string(nId) != strValue)
            continue;
        if (nId >= 0 && nId < nCount)
            ids.push_back(nId);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::string AlbumDataPath(int nIndex)
{
    return std::string("//") + CDVDProject::kRootName + "/Album_Data[@id=\"" + std::to_string(nIndex) + "\"]";
}

std::string ChildWithId(const std::string& strParent, const char* szName, int nId)
{
    return strParent + "/" + szName + "[@id=\"" + std::to_string(nId) + "\"]";
}
