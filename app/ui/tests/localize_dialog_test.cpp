/*
 * Checks that LocalizeDialog fills a dialog's controls from the language file's section for a
 * dialog number, matching each control by the id SetCtrlId gave it. A temporary language file
 * supplies the section. Controls are built with Ctrl, either under the dialog or nested in a group
 * box. The tests then read back texts, list items, selections and signal counts. The first test
 * covers each kind of control and how values are parsed; the second shows that an empty or absent
 * entry leaves the built dialog alone.
 */
#include "ui/localize_dialog.h"

#include "../../shell/tests/scoped_language_file.h"

#include "ui/ctrl_id.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Creates a control of the given widget type owned by pParent and tags it with nId, the number
// LocalizeDialog looks up as a key in the dialog's section; Qt parent ownership frees it with the
// dialog.
template <class Widget>
Widget* Ctrl(QWidget* pParent, int nId)
{
    auto* pWidget = new Widget(pParent);
    ui::SetCtrlId(pWidget, nId);
    return pWidget;
}

// Collects item texts in row order so a whole list can be compared with one QStringList.
QStringList Items(const QListWidget* pList)
{
    QStringList items;
    for (int i = 0; i < pList->count(); ++i)
        items.append(pList->item(i)->text());
    return items;
}

// The same for a combo box, whose items are read by index.
QStringList Items(const QComboBox* pCombo)
{
    QStringList items;
    for (int i = 0; i < pCombo->count(); ++i)
        items.append(pCombo->itemText(i));
    return items;
}

TEST(LocalizeDialog, EveryKindOfControlTakesItsEntryAndListsKeepTheirSelection)
{
    // Key title feeds the window title and each numbered key feeds the control with that id; key 1
    // reaches the parser with literal backslash sequences, and control 10 has no key at all.
    const ScopedLanguageFile language("[DIALOG_IDD_900]\n"
                                      "title=Optionen\n"
                                      "1=Ja\\nNein\\tx\n"
                                      "2=Ordner:\n"
                                      "3=Wiedergabe\n"
                                      "4=junk[Alpha] between [Beta]\n"
                                      "5=[Menue][Weiter][Kreis][Wiederholen]\n"
                                      "6=[nur eins]\n"
                                      "7=getippt\n"
                                      "8=/tmp/ordner\n"
                                      "9=[offen\n");
    QDialog dialog;
    dialog.setWindowTitle("Options");
    auto* pButton = Ctrl<QPushButton>(&dialog, 1);
    auto* pLabel = Ctrl<QLabel>(&dialog, 2);
    auto* pGroup = Ctrl<QGroupBox>(&dialog, 3);
    auto* pList = Ctrl<QListWidget>(&dialog, 4);
    // Row 1 is selected before localizing so the test can see whether the selection survives the
    // replacement of the items.
    pList->addItems({"one", "two", "three"});
    pList->setCurrentRow(1);
    auto* pModes = Ctrl<QComboBox>(pGroup, 5); // nested controls are found too
    pModes->addItems({"a", "b", "c", "d"});
    pModes->setCurrentIndex(3);
    auto* pShort = Ctrl<QComboBox>(&dialog, 6);
    pShort->addItems({"a", "b", "c"});
    // Index 2 lies beyond the single item key 6 provides, which exercises the out-of-range case.
    pShort->setCurrentIndex(2);
    auto* pEditable = Ctrl<QComboBox>(&dialog, 7);
    // An editable combo takes a value without brackets as its one item and also shows it as its
    // current text.
    pEditable->setEditable(true);
    auto* pEdit = Ctrl<QLineEdit>(&dialog, 8);
    auto* pUnclosed = Ctrl<QListWidget>(&dialog, 9);
    auto* pUntranslated = Ctrl<QLabel>(&dialog, 10);
    pUntranslated->setText("English");
    // The spies are attached before the call, so any change signal emitted while items are
    // replaced would be counted.
    const QSignalSpy listChanges(pList, &QListWidget::currentRowChanged);
    const QSignalSpy modeChanges(pModes, &QComboBox::currentIndexChanged);

    LocalizeDialog(&dialog, 900);

    EXPECT_EQ(dialog.windowTitle(), "Optionen");
    EXPECT_EQ(pButton->text(), "Ja\nNein\\tx") << "a control's text breaks lines but keeps \\t";
    EXPECT_EQ(pLabel->text(), "Ordner:");
    EXPECT_EQ(pGroup->title(), "Wiedergabe");
    EXPECT_EQ(Items(pList), (QStringList{"Alpha", "Beta"})) << "text outside brackets is ignored";
    EXPECT_EQ(pList->currentRow(), 1);
    EXPECT_EQ(Items(pModes), (QStringList{"Menue", "Weiter", "Kreis", "Wiederholen"}));
    EXPECT_EQ(pModes->currentIndex(), 3);
    EXPECT_EQ(Items(pShort), QStringList{"nur eins"});
    EXPECT_EQ(pShort->currentIndex(), -1) << "an index the new list lacks selects nothing";
    EXPECT_EQ(Items(pEditable), QStringList{"getippt"}) << "a value without brackets is one item";
    EXPECT_EQ(pEditable->currentText(), "getippt");
    EXPECT_EQ(pEdit->text(), "/tmp/ordner");
    EXPECT_EQ(Items(pUnclosed), QStringList{"offen"}) << "an item without its ] runs to the end";
    EXPECT_EQ(pUntranslated->text(), "English");
    EXPECT_EQ(listChanges.count(), 0) << "the selection did not change for the user";
    EXPECT_EQ(modeChanges.count(), 0);
}

TEST(LocalizeDialog, WithoutAnEntryListsAndTitleStayAsBuilt)
{
    // Key 2 is present but empty and there is no title key, so both the list and the title must
    // keep their built state.
    const ScopedLanguageFile language("[DIALOG_IDD_901]\n2=\n");
    QDialog dialog;
    dialog.setWindowTitle("Options");
    auto* pList = Ctrl<QListWidget>(&dialog, 2);
    pList->addItems({"one", "two"});
    pList->setCurrentRow(1);
    LocalizeDialog(&dialog, 901);
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(Items(pList), (QStringList{"one", "two"})) << "an empty value counts as missing";
    EXPECT_EQ(pList->currentRow(), 1);
}

} // namespace
