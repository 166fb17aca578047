/*
 * Builds a table of id and text pairs at compile time from the LUMIVANE_STRING list, sorts it by
 * id, and refuses to build if any id appears twice. FindBuiltinString binary-searches that table.
 * ReportMissingString logs an absent id and then calls whatever handler SetMissingStringHandler
 * last stored.
 */
#include "shellcore/string_table.h"

#include "core/log.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

struct StringEntry {
    uint32_t nID;
    const char* pszText;
};

constexpr auto kStrings = [] {
    std::array table = {
#define LUMIVANE_STRING(name, id, text) StringEntry{id, text},
#include "shellcore/strings.inc"
#undef LUMIVANE_STRING
    };
    // The sort has to happen here, inside the constant initializer, because the lower_bound lookup
    // below relies on ascending ids.
    std::sort(table.begin(), table.end(), [](const StringEntry& a, const StringEntry& b) { return a.nID < b.nID; });
    return table;
}();

static_assert(std::adjacent_find(kStrings.begin(), kStrings.end(),
                                 [](const StringEntry& a, const StringEntry& b) { return a.nID == b.nID; }) ==
                  kStrings.end(),
              "a string id is listed twice");

std::atomic<MissingStringHandler> g_pfnMissing{nullptr};

} // namespace

const char* FindBuiltinString(uint32_t nID)
{
    const auto found = std::lower_bound(kStrings.begin(), kStrings.end(), nID,
                                        [](const StringEntry& entry, uint32_t n) { return entry.nID < n; });
    // An id below, between or above the listed ones gives null.
    return found != kStrings.end() && found->nID == nID ? found->pszText : nullptr;
}

void SetMissingStringHandler(MissingStringHandler pfnHandler)
{
    g_pfnMissing = pfnHandler;
}

void ReportMissingString(uint32_t nID)
{
    TheLog().WriteError("The string %u is missing from the string table.", nID);
    if (const MissingStringHandler pfnHandler = g_pfnMissing)
        pfnHandler(nID);
}
