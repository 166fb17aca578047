// Sorts a report-view list by the texts of one column: 3 as text, 4 as text without regard to case,
// 6 the shorter text first and texts of one length without regard to case. Any other type keeps the
// order. The rows keep their own data.
#pragma once

#include <QString>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// Below 0 when a comes first in ascending order; 0 when the type does not order them.
int CompareSortTexts(const QString& a, const QString& b, int nType);

} // namespace ui

// One row of the list while a sorter lives: the row and its text in the sort column.
struct SortItem {
    QTreeWidgetItem* pItem;
    QString strText;
};

// Lives for one sort: the rows' texts are taken at construction, so the list must not change until
// the sorter is gone.
class CListCtrlSorter {
public:
    CListCtrlSorter(QTreeWidget* pList, int nColumn);

    void Sort(bool bAscending, int nType);

private:
    QTreeWidget* m_pList;
    std::vector<SortItem> m_items;
};
