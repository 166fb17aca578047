// The output parameters as a two-column grid: groups of named properties, each with a value that is
// picked from a list or, where the parameter allows it, typed. A changed value is reported to the
// change handler with its row.
#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class CParameterGrid : public QTreeWidget {
public:
    explicit CParameterGrid(QWidget* pParent = nullptr);

    // Removes every group and property.
    void Reset();
    QTreeWidgetItem* AddGroup(const QString& strName);
    // A property row of the group: its name (also its tip), value and offered values; bListOnly allows
    // only those.
    QTreeWidgetItem* AddProperty(QTreeWidgetItem* pGroup, const QString& strName, const QString& strValue,
                                 const std::vector<std::string>& options, bool bListOnly);
    // The value shown in the row.
    QString Value(QTreeWidgetItem* pRow) const;
    // Puts the text into the row as a user's edit does, and reports it.
    void EditValue(QTreeWidgetItem* pRow, const QString& strValue);
    // Ends a typing in progress, reporting it.
    void EndEdit();

    void SetChangeHandler(std::function<void(QTreeWidgetItem* pRow)> handler) { m_onChange = std::move(handler); }

private:
    void Report(QTreeWidgetItem* pRow);

    std::function<void(QTreeWidgetItem*)> m_onChange;
};
