// The explore bar's sorting: the direction after clicks, and each column's order.
#include "organizercore/explore_sort.h"

#include <gtest/gtest.h>

namespace {

TEST(ExploreSortTest, TheSameColumnTurnsTheDirectionAndAnotherStartsAscending)
{
    int nSortColumn = -1;
    bool bAscending = false;
    ClickSortColumn(1, nSortColumn, bAscending);
    EXPECT_TRUE(bAscending);
    ClickSortColumn(1, nSortColumn, bAscending);
    EXPECT_FALSE(bAscending);
    ClickSortColumn(0, nSortColumn, bAscending);
    EXPECT_TRUE(bAscending);
    EXPECT_EQ(nSortColumn, 0);
}

TEST(ExploreSortTest, EachColumnSortsByItsOwnRule)
{
    const auto row = [](int nColumn, const char* text) {
        ExploreColumnTexts texts;
        texts[size_t(nColumn)] = text;
        return texts;
    };
    const struct {
        int nColumn;
        std::vector<const char*> texts;
        bool bAscending;
        std::vector<int> order;
    } cases[] = {
        {0, {"b.jpg", "B.jpg", "a.jpg"}, true, {1, 2, 0}},               // as the name reads: upper case first
        {1, {"100 KB", "12 KB", "9 KB"}, true, {2, 1, 0}},               // the shorter size text is the smaller
        {1, {"100 KB", "12 KB", "9 KB"}, false, {0, 1, 2}},              // and turned round
        {2, {"PNG Image", "jpeg image", "JPEG image"}, true, {1, 2, 0}}, // case left out, equal ones kept
        {3, {"2009-05-01 10:00", "2008-12-31 23:59"}, true, {1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<ExploreColumnTexts> rows;
        for (const char* text : c.texts)
            rows.push_back(row(c.nColumn, text));
        EXPECT_EQ(SortExploreRows(rows, c.nColumn, c.bAscending), c.order) << c.nColumn << " " << c.bAscending;
    }
}

} // namespace
