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

void CListCtrlSorter::Sort(bool bAscending, int nType)
{
    QList<QTreeWidgetItem*> rows;
    while (m_pList->topLevelItemCount() > 0)
        rows.append(m_pList->takeTopLevelItem(0));
    const int nSign = bAscending ? 1 : -1;
    std::stable_sort(rows.begin(), rows.end(), [this, nSign, nType](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return nSign * ui::CompareSortTexts(a->text(m_nColumn), b->text(m_nColumn), nType) < 0;
    });
    m_pList->addTopLevelItems(rows);
}
