/*
 * Orders the explore bar's rows by one column's text without moving the rows themselves.
 * SortExploreRows returns a permutation of row indices, and ClickSortColumn updates the column and
 * direction state the caller passes in.
 */
#include "organizercore/explore_sort.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

int CompareNoCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareColumn(int nColumn, const std::string& a, const std::string& b)
{
    switch (nColumn) {
    case 1:
        // "12 KB" before "100 KB": a longer number is a larger one.
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return CompareNoCase(a, b);
    case 2: return CompareNoCase(a, b);
    // Other columns, the name column among them, compare raw bytes, so upper case precedes lower:
    // "B.jpg" sorts before "a.jpg".
    default: return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
}

} // namespace

void ClickSortColumn(int nColumn, int& nSortColumn, bool& bSortAscending)
{
    if (nColumn == nSortColumn) {
        bSortAscending = !bSortAscending;
        return;
    }
    nSortColumn = nColumn;
    bSortAscending = true;
}

std::vector<int> SortExploreRows(const std::vector<ExploreColumnTexts>& rows, int nColumn, bool bAscending)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A column out of range leaves the rows in their given order.
    if (nColumn < 0 || nColumn >= kExploreColumns)
        return order;
    // stable_sort keeps equal rows in their given order in both directions, because descending
    // order tests n > 0 rather than swapping the arguments.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int n = CompareColumn(nColumn, rows[size_t(a)][size_t(nColumn)], rows[size_t(b)][size_t(nColumn)]);
        return bAscending ? n < 0 : n > 0;
    });
    return order;
}
