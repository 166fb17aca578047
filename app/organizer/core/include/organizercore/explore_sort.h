// The explore bar's sorting: which column the list is sorted on and in which direction after a click,
// and the order of its rows by the texts of that column.
#pragma once

#include <array>
#include <string>
#include <vector>

// The texts of an entry's columns: 0 name, 1 size, 2 type, 3 modified, 4 photo date, 5 dimensions.
constexpr int kExploreColumns = 6;
using ExploreColumnTexts = std::array<std::string, kExploreColumns>;

// A click on a column: the same column again turns the direction round; another one becomes the sorted
// column, ascending.
void ClickSortColumn(int nColumn, int& nSortColumn, bool& bSortAscending);

// The rows' order (indexes into rows) sorted on the column: the name and the dates as they read, the
// size by its text's length first, the type without regard to case. Equal texts keep their order.
std::vector<int> SortExploreRows(const std::vector<ExploreColumnTexts>& rows, int nColumn, bool bAscending);
