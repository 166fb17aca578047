// Lists in the project file are elements numbered by an "id". A stored count says how many there are,
// but the count is outside data: the elements present in the file, not the count, say what is read.
#pragma once

#include <string>
#include <vector>

class CDVDProject;
class CXMLParse;

// The non-negative ids that the elements at `strElements` carry (written as "%d" writes them),
// ascending, each once. An element that cannot be addressed by its id (none, one "%d" would not
// write, a negative one, or one an earlier element took) is described in `pRefused` when given.
std::vector<int> ReadIds(CXMLParse& reader, const std::string& strElements, std::vector<std::string>* pRefused);

// ReadIds telling the project (when there is one) what it could not take, as lost on reading.
std::vector<int> ReadIdsNotingLosses(CXMLParse& reader, const std::string& strElements, CDVDProject* pProject);

// The album element with "id" `nIndex`: //root/Album_Data[@id="n"].
std::string AlbumDataPath(int nIndex);
// The child `szName` of `strParent` with "id" `nId`.
std::string ChildWithId(const std::string& strParent, const char* szName, int nId);
