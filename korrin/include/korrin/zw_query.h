// Deleting files this process may still hold. On this system an open file can be deleted (its name
// goes at once, its data when the last descriptor closes), so deleting needs no hunt for handles;
// and no descriptor is ever closed behind its owner's back: only files that fail to be deleted for
// other reasons are retried.
#pragma once

#include <string>

class CZwQuery {
public:
    // 1 when the file was deleted; 0 for an empty path or when 8 tries failed.
    static int DeleteFileFromFileName(const std::string& strPath, bool bLog);
};
