/*
 * Tests the dialog that splits the transition catalogue into an unselected list and a random
 * subset, each item carrying its catalogue index as user data. The constructor's argument picks
 * options mode (1) or album mode (0), which decides how stored names fill the subset and which
 * question an empty subset raises. Add and remove move items across and put them on top of the
 * target list; OK (control id 1) is enabled only while the subset is non-empty or an empty subset
 * is allowed. Accepting sorts the subset by transition identifier and stores it with the
 * empty-subset flag.
 */
#include "dialogs_fixture.h"
#include "shelldialogs/random_transition_dlg.h"

#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"
#include "ui/ctrl_id.h"

#include "korrin/dvd_image.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>

#include <algorithm>

namespace {

class RandomTransitionTest : public DialogTest {
protected:
    // The catalogue is loaded once for the whole suite, since every test reads it through Name and
    // the index lists.
    static void SetUpTestSuite() { LoadBuiltinTransitions(); }

    static QListWidget* List(const QWidget& dlg, int nId) { return static_cast<QListWidget*>(ui::FindCtrl(&dlg, nId)); }
    static void Press(const QWidget& dlg, int nId) { static_cast<QAbstractButton*>(ui::FindCtrl(&dlg, nId))->click(); }
    // The catalogue indexes a list shows, top to bottom.
    static std::vector<int> Indexes(const QListWidget* list)
    {
        std::vector<int> indexes;
        for (int i = 0; i < list->count(); ++i)
            indexes.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return indexes;
    }
    static const std::string& Name(int nIndex) { return GetTransitionList()[size_t(nIndex)].strName; }
};

TEST_F(RandomTransitionTest, FirstUsePutsAllButTheFirstInTheSubset)
{
    ASSERT_GT(GetTransitionList().size(), 4u);
    // With default settings, only catalogue entry 0 starts unselected and everything after it
    // starts in the subset in catalogue order.
    CRandomTransitionDlg dlg(0);
    EXPECT_EQ(Indexes(List(dlg, CRandomTransitionDlg::IDC_UNSELECTED)), std::vector<int>{0});
    const std::vector<int> subset = Indexes(List(dlg, CRandomTransitionDlg::IDC_SUBSET));
    ASSERT_EQ(subset.size(), GetTransitionList().size() - 1);
    EXPECT_EQ(subset.front(), 1);
    // Shown without the library tag.
    EXPECT_EQ(List(dlg, CRandomTransitionDlg::IDC_SUBSET)->item(0)->text().toStdString(),
              StripTransitionLibTag(Name(1)));
    // Id 1 is the OK button; a non-empty subset enables it.
    EXPECT_TRUE(ui::FindCtrl(&dlg, 1)->isEnabled());
}

TEST_F(RandomTransitionTest, StoredEmptySubsetOpensEmptyUntilAnAdd)
{
    // An empty stored subset marked as allowed opens empty; OK stays disabled until an item is
    // added and is disabled again once Remove All empties the list.
    GetAppSettings().m_transition.m_bEmptySubsetIsValid = 1;
    CRandomTransitionDlg dlg(1);
    EXPECT_EQ(List(dlg, CRandomTransitionDlg::IDC_SUBSET)->count(), 0);
    EXPECT_FALSE(ui::FindCtrl(&dlg, 1)->isEnabled());
    Press(dlg, CRandomTransitionDlg::IDC_ADD);
    EXPECT_TRUE(ui::FindCtrl(&dlg, 1)->isEnabled());
    Press(dlg, CRandomTransitionDlg::IDC_REMOVE_ALL);
    EXPECT_FALSE(ui::FindCtrl(&dlg, 1)->isEnabled());
}

TEST_F(RandomTransitionTest, MovesPutItemsOnTop)
{
    GetAppSettings().m_transition.m_bEmptySubsetIsValid = 1;
    CRandomTransitionDlg dlg(0);
    QListWidget* unselected = List(dlg, CRandomTransitionDlg::IDC_UNSELECTED);
    QListWidget* subset = List(dlg, CRandomTransitionDlg::IDC_SUBSET);
    for (int nRow : {0, 2, 5}) {
        unselected->setCurrentRow(nRow);
        Press(dlg, CRandomTransitionDlg::IDC_ADD);
    }
    // 0, then 3 (row 2 once 0 had gone), then 7 (row 5 once 0 and 3 had gone): the last on top.
    EXPECT_EQ(Indexes(subset), (std::vector<int>{7, 3, 0}));
    EXPECT_EQ(subset->currentRow(), 0);
    // The selection of the source stays at the row, or moves to the new last item.
    EXPECT_EQ(unselected->currentRow(), 5);
    unselected->setCurrentRow(unselected->count() - 1);
    Press(dlg, CRandomTransitionDlg::IDC_ADD);
    EXPECT_EQ(unselected->currentRow(), unselected->count() - 1);

    const std::vector<int> rest = Indexes(unselected);
    Press(dlg, CRandomTransitionDlg::IDC_ADD_ALL);
    std::vector<int> expected = rest;
    // The item added at the last row is the highest catalogue index, N-1, and it sits on top of 7,
    // 3, 0; Add All then puts the remaining items, in their order, above all of these.
    const std::vector<int> before = {int(GetTransitionList().size()) - 1, 7, 3, 0};
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(Indexes(subset), expected);
    EXPECT_EQ(unselected->count(), 0);
}

// Rows are 34 pixels high in both lists, an item moved across too: the 40 x 30 pictures, drawn 2 pixels
// inside their rows, keep 4 rows of the list's own colour between them.
TEST_F(RandomTransitionTest, RowsKeepTheirPicturesApart)
{
    CRandomTransitionDlg dlg(0);
    dlg.show();
    QListWidget* subset = List(dlg, CRandomTransitionDlg::IDC_SUBSET);
    QListWidget* unselected = List(dlg, CRandomTransitionDlg::IDC_UNSELECTED);
    subset->setCurrentRow(0);
    // Moves subset row 0 (transition 1) back, so the unselected list holds two rows and the moved
    // item is measured too.
    Press(dlg, CRandomTransitionDlg::IDC_REMOVE); // the unselected list: the moved item over transition 0
    for (QListWidget* list : {subset, unselected}) {
        SCOPED_TRACE(list == subset ? "subset" : "unselected");
        for (int nRow : {0, 1})
            EXPECT_EQ(list->visualItemRect(list->item(nRow)).height(), 34) << "row " << nRow;
        const QRect first = list->visualItemRect(list->item(0));
        const QImage image = list->viewport()->grab().toImage();
        const QRgb base = list->palette().color(QPalette::Base).rgb();
        // For a row at top t, bottom is t+33; y runs from t+32 to t+35, the last two rows of one
        // row and the first two of the next, across the 40-pixel picture width.
        for (int y = first.top() + 2 + 30; y < first.bottom() + 1 + 2; ++y)
            for (int x = first.left() + 2; x < first.left() + 2 + 40; ++x)
                ASSERT_EQ(image.pixel(x, y), base) << x << ", " << y;
    }
}

TEST_F(RandomTransitionTest, StoredNamesMatchWithoutCase)
{
    // An upper-cased stored name still finds transition 2, and the subset keeps the stored order,
    // 2 then 4.
    GetAppSettings().m_transition.m_listTransitionName = {QString::fromStdString(Name(2)).toUpper().toStdString(),
                                                          Name(4)};
    CRandomTransitionDlg dlg(1);
    EXPECT_EQ(Indexes(List(dlg, CRandomTransitionDlg::IDC_SUBSET)), (std::vector<int>{2, 4}));
}

TEST_F(RandomTransitionTest, OkSortsByIdentifierAndStoresTheSubset)
{
    GetAppSettings().m_transition.m_listTransitionName = {Name(1), Name(3)};
    CRandomTransitionDlg dlg(1);
    QListWidget* unselected = List(dlg, CRandomTransitionDlg::IDC_UNSELECTED);
    // Row 0 holds transition 0 because only 1 and 3 were stored in the subset.
    unselected->setCurrentRow(0); // transition 0 goes on top, before 1 and 3
    Press(dlg, CRandomTransitionDlg::IDC_ADD);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    std::vector<std::string> expected = {Name(0), Name(1), Name(3)};
    // stable_sort so names sharing an identifier keep the order in which the dialog is expected to
    // store them.
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return CDVDImage::GetTransID(a, true) < CDVDImage::GetTransID(b, true);
    });
    EXPECT_EQ(dlg.GetResult(), expected);
    CTransitionSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_listTransitionName, expected);
    // Storing a non-empty subset also sets the empty-subset flag to 1, and no question is asked.
    EXPECT_EQ(stored.m_bEmptySubsetIsValid, 1);
    EXPECT_TRUE(m_questions.empty());
}

TEST_F(RandomTransitionTest, EmptySubsetIsConfirmedWhereItWouldBeStored)
{
    struct Case {
        int bOptionsMode;
        bool bDefaultForNew;
        int nAnswer;
        // The expected question text, or null when none is asked.
        const char* pszQuestion; // null: none asked
        int nResult;
        bool bStored;
    };
    const Case cases[] = {
        {1, true, IDNO, FindBuiltinString(IDS_EMPTY_SUBSET_OPTIONS), QDialog::Rejected, false},
        {1, true, IDYES, FindBuiltinString(IDS_EMPTY_SUBSET_OPTIONS), QDialog::Accepted, true},
        {0, true, IDYES, FindBuiltinString(IDS_EMPTY_SUBSET_ALBUM), QDialog::Accepted, true},
        {0, false, IDNO, nullptr, QDialog::Accepted, false},
    };
    for (const Case& c : cases) {
        // Traces as 11, 11, 1 and 0: options mode times ten plus the default-for-new box.
        SCOPED_TRACE(c.bOptionsMode * 10 + c.bDefaultForNew);
        // Settings are reset per case so a flag stored by an earlier case cannot satisfy a later
        // one.
        GetAppSettings().m_transition = CTransitionSettings();
        m_questions.clear();
        m_nAnswer = c.nAnswer;
        CRandomTransitionDlg dlg(c.bOptionsMode);
        static_cast<QCheckBox*>(ui::FindCtrl(&dlg, CRandomTransitionDlg::IDC_DEFAULT_FOR_NEW))
            ->setChecked(c.bDefaultForNew);
        // Empties the subset so accept meets the empty-subset path: options mode with the box
        // checked asks one question, No rejects and stores nothing; album mode asks only with the
        // box checked.
        Press(dlg, CRandomTransitionDlg::IDC_REMOVE_ALL);
        dlg.accept();
        EXPECT_EQ(m_questions, c.pszQuestion ? std::vector<std::string>{c.pszQuestion} : std::vector<std::string>{});
        EXPECT_EQ(dlg.result(), c.nResult);
        EXPECT_EQ(GetAppSettings().m_transition.m_bEmptySubsetIsValid, c.bStored ? 1 : 0);
    }
}

} // namespace
