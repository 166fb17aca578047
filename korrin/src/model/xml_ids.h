// Lists in the project file are elements numbered by an "id" from 0 to a stored count. The count is
// outside data: the ids present in the file, not the count, bound the work of reading them.
#pragma once

#include <string>
#include <vector>

class CXMLParse;

// The ids from 0 to nCount - 1 that an element at `strElements` carries (written as "%d" writes
// them), ascending, each once.
std::vector<int> ReadIds(CXMLParse& reader, const std::string& strElements, int nCount);

// The album element with "id" `nIndex`: //root/Album_Data[@id="n"].
std::string AlbumDataPath(int nIndex);
// The child `szName` of `strParent` with "id" `nId`.
std::string ChildWithId(const std::string& strParent, const char* szName, int nId);
