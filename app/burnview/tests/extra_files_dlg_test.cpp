// The extra files dialog: what OK accepts and refuses, when it marks the project, and its total.
#include "view_fixture.h"

#include "burnview/extra_files_dlg.h"

#include "ui/ctrl_id.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

class ExtraFilesTest : public ViewTest {
protected:
    // Both helpers look up controls by id and cast without a check, so the ids must hold a line
    // edit and a list widget.
    QLineEdit* Name(CExtraFilesDlg& dlg) { return static_cast<QLineEdit*>(ui::FindCtrl(&dlg, 1299)); }
    QListWidget* List(CExtraFilesDlg& dlg) { return static_cast<QListWidget*>(ui::FindCtrl(&dlg, 1021)); }
};

TEST_F(ExtraFilesTest, EmptyListWithEmptyNameIsAccepted)
{
    m_project.SetExtraFilesFolder("Docs");
    CExtraFilesDlg dlg(m_project, m_shell);
    Name(dlg)->clear();
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Accepting with no files and an empty name clears the stored folder name and shows no box.
    EXPECT_EQ(m_project.GetExtraFilesFolder(), "");
    EXPECT_TRUE(m_shell.asked.empty());
}

TEST_F(ExtraFilesTest, RefusedNames)
{
    struct Case {
        const char* pszName;
        uint32_t nText; // 0: accepted
    };
    m_project.GetExtraFilesArray() = {m_scratch.Write("a.txt", "a").string()};
    // Reserved names are refused in any letter case with text 57484. An empty name with a file
    // listed gets 57482. A name that only starts with a reserved one is accepted.
    for (const Case& c : {Case{"video_ts", 57484}, Case{"VIDEO_TS", 57484}, Case{"Vcd", 57484}, Case{"", 57482},
                          Case{"VIDEO_TS2", 0}}) {
        SCOPED_TRACE(c.pszName);
        m_shell.asked.clear();
        CExtraFilesDlg dlg(m_project, m_shell);
        Name(dlg)->setText(c.pszName);
        dlg.accept();
        EXPECT_EQ(dlg.result(), c.nText ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(m_shell.asked.size(), c.nText ? 1u : 0u);
        if (c.nText == 57484) {
            // The refusal text quotes the name as it was typed.
            EXPECT_NE(m_shell.asked[0].strText.find(c.pszName), std::string::npos);
        }
    }
}

TEST_F(ExtraFilesTest, OnlyADifferentSetOfFilesMarksTheProject)
{
    const std::string a = m_scratch.Write("a.txt", "a").string(), b = m_scratch.Write("b.txt", "b").string();
    m_project.GetExtraFilesArray() = {a, b};
    m_project.SetExtraFilesFolder("ExtraFiles");
    {
        CExtraFilesDlg dlg(m_project, m_shell);
        List(dlg)->clear();
        // The same two files are listed in reverse order. The stored order follows the list, but
        // the project stays clean because only the set of files differs from before.
        List(dlg)->addItems({QString::fromStdString(b), QString::fromStdString(a)});
        dlg.accept();
    }
    EXPECT_EQ(m_project.Get_bDirty(), 0);
    EXPECT_EQ(m_project.GetExtraFilesArray(), (std::vector<std::string>{b, a}));

    CExtraFilesDlg dlg(m_project, m_shell);
    List(dlg)->setCurrentRow(0);
    dlg.OnRemove();
    // Removing the first of two rows leaves a single row, so row 0 is also the last one.
    EXPECT_EQ(List(dlg)->currentRow(), 0) << "the last item is selected";
    dlg.accept();
    EXPECT_EQ(m_project.Get_bDirty(), 1);
}

TEST_F(ExtraFilesTest, TotalIsTheSumOfTheSizesInKB)
{
    const std::string big = m_scratch.Write("big.bin", std::string(3000, 'x')).string();
    const std::string small = m_scratch.Write("small.bin", std::string(2000, 'y')).string();
    m_shell.chosenFiles = {big, small, (m_scratch / "gone.bin").string()};
    CExtraFilesDlg dlg(m_project, m_shell);
    dlg.OnAdd();
    // The missing file still gets a row, so there are three rows with the last one selected.
    EXPECT_EQ(List(dlg)->currentRow(), 2);
    // The 3000 and 2000 bytes make 5000, and the expected 4 KB matches 5000 divided by 1024 and
    // truncated. The missing file adds nothing to the size but is counted among the 3 files.
    EXPECT_EQ(static_cast<QLabel*>(ui::FindCtrl(&dlg, 1281))->text().toStdString(),
              "Total 3 files,disc space required: 4 KB");
}

} // namespace
