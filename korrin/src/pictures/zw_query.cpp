/*
 * Deletes a file with std::remove and tries up to eight times. When asked, it logs each failed
 * try.
 */
#include "korrin/zw_query.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/log.h"

namespace {

constexpr int kTries = 8;

} // namespace

int CZwQuery::DeleteFileFromFileName(const std::string& strPath, bool bLog)
{
    // An empty path returns 0 without any try.
    if (strPath.empty())
        return 0;
    for (int nTry = 1; nTry <= kTries; ++nTry) {
        if (std::remove(strPath.c_str()) == 0)
            return 1;
        if (bLog)
            TheLog().WriteFormat("Delete file %s error: %s try=%d", strPath.c_str(), std::strerror(errno), nTry);
    }
    return 0;
}
