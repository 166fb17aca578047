/*
 * Tests that LocalizeDialog replaces a dialog's title and control texts from the language-file
 * section named after the dialog's ID, and keeps the English text where there is no entry or no
 * file.
 */
#include "shelldialogs/localize_dialog.h"

#include "shellcore/localization.h"
#include "testsupport/scratch_folder.h"
#include "ui/ctrl_id.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

template <class Widget>
Widget* Make(int nCtrlId, QWidget* pParent)
{
    auto* pWidget = new Widget(pParent);
    // Gives the widget the control ID that the language file's keys refer to.
    ui::SetCtrlId(pWidget, nCtrlId);
    return pWidget;
}

} // namespace

TEST(LocalizeDialog, EachControlWithAnEntryTakesItsTextOrItems)
{
    testsupport::ScratchFolder folder;
    // Section DIALOG_IDD_190 holds the entries; the 191 section belongs to another dialog and must
    // be ignored.
    const CLanguageFile language(folder.Write("lang_x.ini", "[DIALOG_IDD_190]\n"
                                                            "title=Fichiers manquants\n"
                                                            "1=&Fermer\n"
                                                            "10=Deux\\nlignes\n"
                                                            "11=Groupe\n"
                                                            "12=[un][deux][trois\n"
                                                            "13=[a][b]\n"
                                                            "14=\n"
                                                            "[DIALOG_IDD_191]\n"
                                                            "15=other dialog\n"));
    QWidget dialog;
    dialog.setWindowTitle("Missing Files");
    auto* pButton = Make<QPushButton>(1, &dialog);
    auto* pLabel = Make<QLabel>(10, &dialog);
    auto* pGroup = Make<QGroupBox>(11, &dialog);
    // A list inside the group: descendants at any depth are translated.
    auto* pList = Make<QListWidget>(12, pGroup);
    pList->addItems({"one", "two"});
    pList->setCurrentRow(1);
    auto* pCombo = Make<QComboBox>(13, &dialog);
    pCombo->addItems({"x", "y", "z"});
    pCombo->setCurrentIndex(2); // past the new items: the selection index is kept only where it exists
    auto* pEmpty = Make<QLabel>(14, &dialog);
    pEmpty->setText("English");
    auto* pOther = Make<QLabel>(15, &dialog);
    pOther->setText("English too");

    LocalizeDialog(&dialog, 190, language);

    EXPECT_EQ(dialog.windowTitle(), "Fichiers manquants");
    EXPECT_EQ(pButton->text(), "&Fermer");
    // The backslash-n pair in the file becomes a real newline.
    EXPECT_EQ(pLabel->text(), "Deux\nlignes");
    EXPECT_EQ(pGroup->title(), "Groupe");
    ASSERT_EQ(pList->count(), 3);
    // The last item is taken even without a closing bracket.
    EXPECT_EQ(pList->item(2)->text(), "trois");
    // Row 1 still exists among the three new items, so it stays selected.
    EXPECT_EQ(pList->currentRow(), 1);
    // The two items from the file replace the three.
    EXPECT_EQ(pCombo->count(), 2);
    // An empty value leaves the English text.
    EXPECT_EQ(pEmpty->text(), "English");
    EXPECT_EQ(pOther->text(), "English too");
}

TEST(LocalizeDialog, AMissingFileLeavesTheEnglish)
{
    QWidget dialog;
    dialog.setWindowTitle("About");
    auto* pButton = Make<QPushButton>(1, &dialog);
    pButton->setText("Close");
    // A language file that does not exist changes nothing.
    LocalizeDialog(&dialog, 100, CLanguageFile("/nonexistent/lang_x.ini"));
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(pButton->text(), "Close");
}
