/*
 * Reorders the top-level rows of a QTreeWidget by the text in one column. The constructor takes a
 * snapshot of each row and its column text. Sort orders that snapshot and then takes every row out
 * of the widget and adds it back in the new order. The snapshot is not refreshed, so rows added
 * after construction would be taken out by Sort and never put back.
 */
#include "ui/list_ctrl_sorter.h"

#include <QTreeWidget>

#include <algorithm>

namespace ui {

namespace {

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

} // namespace

// Returns -1, 0 or 1. Type 3 compares case-sensitively and type 4 ignores case. Type 6 puts
// shorter texts first and compares equal lengths without case, so "9" comes before "10". Any other
// type treats all texts as equal, which leaves the order unchanged.
int CompareSortTexts(const QString& a, const QString& b, int nType)
{
    switch (nType) {
    case 3: return Sign(a.compare(b, Qt::CaseSensitive));
    case 4: return Sign(a.compare(b, Qt::CaseInsensitive));
    case 6:
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return Sign(a.compare(b, Qt::CaseInsensitive));
    default: return 0;
    }
}

} // namespace ui

CListCtrlSorter::CListCtrlSorter(QTreeWidget* pList, int nColumn) : m_pList(pList)
{
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pItem = pList->topLevelItem(i);
        m_items.push_back({pItem, pItem->text(nColumn)});
    }
}

void CListCtrlSorter::Sort(bool bAscending, int nType)
{
    const int nSign = bAscending ? 1 : -1;
    // A descending sort flips the sign of each comparison. The sort is stable, so rows with equal
    // text keep their relative order in either direction.
    std::stable_sort(m_items.begin(), m_items.end(), [nSign, nType](const SortItem& a, const SortItem& b) {
        return nSign * ui::CompareSortTexts(a.strText, b.strText, nType) < 0;
    });
    // Rows are taken out rather than deleted, so the same item objects are added back.
    while (m_pList->topLevelItemCount() > 0)
        m_pList->takeTopLevelItem(0);
    QList<QTreeWidgetItem*> rows;
    for (const SortItem& item : m_items)
        rows.append(item.pItem);
    m_pList->addTopLevelItems(rows);
}
