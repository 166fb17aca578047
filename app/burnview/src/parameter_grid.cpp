/*
 * Shows properties as a two-column tree. Bold group rows start expanded and hold property rows,
 * and each property row has a combo box in its second column. The box is editable unless the row
 * is list-only. A user's choice, a finished edit and every EditValue call pass the row to
 * m_onChange when one is set, and Value reads the box's current text back.
 */
#include "burnview/parameter_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

// The row's combo box in column 1, or null when the row has none, such as a group row.
QComboBox* EditorOf(const QTreeWidget* pTree, QTreeWidgetItem* pRow)
{
    return qobject_cast<QComboBox*>(pTree->itemWidget(pRow, 1));
}

} // namespace

CParameterGrid::CParameterGrid(QWidget* pParent) : QTreeWidget(pParent)
{
    // Column 0 holds the names and column 1 the editor boxes; both stretch to share the width.
    setColumnCount(2);
    setHeaderLabels({"Property", "Name"});
    setRootIsDecorated(true);
    setFrameShape(QFrame::Box);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Removes every group and property row together with the boxes placed in them.
void CParameterGrid::Reset()
{
    clear();
}

QTreeWidgetItem* CParameterGrid::AddGroup(const QString& strName)
{
    auto* pGroup = new QTreeWidgetItem(this, {strName});
    // A group row spans both columns and has no editor, so Value on it returns an empty string.
    pGroup->setFirstColumnSpanned(true);
    QFont bold = font();
    bold.setBold(true);
    pGroup->setFont(0, bold);
    pGroup->setExpanded(true);
    return pGroup;
}

// Adds a property row under a group, with one box entry for each option.
QTreeWidgetItem* CParameterGrid::AddProperty(QTreeWidgetItem* pGroup, const QString& strName, const QString& strValue,
                                             const std::vector<std::string>& options, bool bListOnly)
{
    auto* pRow = new QTreeWidgetItem(pGroup, {strName});
    pRow->setToolTip(0, strName);
    auto* pEditor = new QComboBox;
    pEditor->setEditable(!bListOnly);
    for (const std::string& option : options)
        pEditor->addItem(QString::fromStdString(option));
    // The starting value is matched against the options without regard to case. A list-only row
    // with no match shows no selection. An editable row always shows the given text, even when no
    // option matches it.
    const int nFound = pEditor->findText(strValue, Qt::MatchFixedString);
    if (nFound >= 0)
        pEditor->setCurrentIndex(nFound);
    else if (bListOnly)
        pEditor->setCurrentIndex(-1);
    if (!bListOnly)
        pEditor->setEditText(strValue);
    setItemWidget(pRow, 1, pEditor);
    // Only user actions report here: the box's activated signal and, for an editable box, its line
    // edit's editingFinished. Setting the index while the row is built reports nothing.
    connect(pEditor, &QComboBox::activated, this, [this, pRow] { Report(pRow); });
    if (QLineEdit* pLine = pEditor->lineEdit())
        connect(pLine, &QLineEdit::editingFinished, this, [this, pRow] { Report(pRow); });
    return pRow;
}

QString CParameterGrid::Value(QTreeWidgetItem* pRow) const
{
    const QComboBox* pEditor = EditorOf(this, pRow);
    return pEditor ? pEditor->currentText() : QString();
}

// Sets a value from code. An editable box takes the text as given. A list-only box selects the
// matching entry, or no entry when the text is not among its options. The row is reported either
// way.
void CParameterGrid::EditValue(QTreeWidgetItem* pRow, const QString& strValue)
{
    QComboBox* pEditor = EditorOf(this, pRow);
    if (!pEditor)
        return;
    if (pEditor->isEditable())
        pEditor->setEditText(strValue);
    else
        pEditor->setCurrentIndex(pEditor->findText(strValue, Qt::MatchFixedString));
    Report(pRow);
}

// Taking focus from a line edit inside this grid makes it emit editingFinished, so a half-typed
// value is reported before callers read the values.
void CParameterGrid::EndEdit()
{
    if (auto* pLine = qobject_cast<QLineEdit*>(QApplication::focusWidget()); pLine && isAncestorOf(pLine))
        pLine->clearFocus();
}

// Without a change callback, reports are dropped.
void CParameterGrid::Report(QTreeWidgetItem* pRow)
{
    if (m_onChange)
        m_onChange(pRow);
}
