/*
 * Tests the drop-down list button and its popup. The pure height and placement helpers are checked
 * first, then a real button on a shown parent widget. The fixture points the main-window hook at
 * one message recorder and makes another the button's parent, so each test can read back what the
 * button sent to either. Tests that check posted messages call PumpMessages first, because posted
 * messages wait in the queue until then.
 */
#include "windowtests/message_recorder.h"
#include "ui/drop_list.h"
#include "ui/main_window.h"

#include "core/messages.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DropList, ListIsAsHighAsItsItemsUpToTheMaximum)
{
    struct Case {
        int nCount;
        int nHeight;
    } const cases[] = {{0, 0}, {3, 48}, {6, 96}, {7, 100}, {40, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::DropListHeight(c.nCount, 16, 100), c.nHeight) << c.nCount;
    // The list's bottom one pixel above the button, then a one-pixel border around it.
    EXPECT_EQ(ui::DropListPopupRect(QRect(10, 500, 150, 22), 220, 48), QRect(9, 450, 222, 50));
}

class DropListButton : public testing::Test {
protected:
    void SetUp() override
    {
        // The main window is set before the button is made, so messages the button sends there
        // land in m_main. TearDown clears the hook because m_main dies with the fixture.
        ui::SetMainWindow(&m_main);
        m_button = new CDropListButton(&m_parent);
        ASSERT_TRUE(m_button->Create("Groups", QRect(10, 300, 150, 22), &m_parent, 1124, CDropListButton::kDefault, 0,
                                     CDropListButton::kDefault, CDropListButton::kDefault, nullptr, 0xFFFFFF, 0));
        // The popup's list is kept so tests can add items and read its state directly.
        m_list = m_button->GetPopup()->m_pList;
        m_parent.resize(300, 400);
        m_parent.show();
    }
    void TearDown() override { ui::SetMainWindow(nullptr); }

    // Presses near the button's top-left corner, inside its 150 x 22 area.
    void Press() { QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(5, 5)); }
    bool PopupShown() const { return m_button->GetPopup()->isVisible(); }

    WidgetMessageRecorder m_main;
    WidgetMessageRecorder m_parent;
    CDropListButton* m_button = nullptr;
    CDropListBox* m_list = nullptr;
};

TEST_F(DropListButton, OpensWithFewItemsAsHighAsThemAndWithManyAtMostTheMaximum)
{
    for (int i = 0; i < 3; ++i)
        m_list->AddItem(QString("Group %1").arg(i));
    Press();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(m_list->height(), 3 * m_list->GetItemHeight());
    // This press closes the list, so items can be added while it is hidden. The next press opens
    // it again with the new height.
    Press();
    for (int i = 3; i < 30; ++i)
        m_list->AddItem(QString("Group %1").arg(i));
    Press();
    // With 30 rows the list is expected to reach its cap instead of fitting its rows.
    EXPECT_EQ(m_list->height(), m_button->m_nMaxListHeight);
}

TEST_F(DropListButton, APressWhileOpenOnlyClosesTheList)
{
    m_list->AddItem("One");
    Press();
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(m_button->IsListShown());
    // Still open at the press: it closes.
    Press();
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(m_button->IsListShown());
    Press();
    EXPECT_TRUE(PopupShown());
    // Closed by the list losing the focus just before the press: the press opens nothing.
    m_button->GetPopup()->hide();
    Press();
    EXPECT_FALSE(PopupShown());
    // The next press opens it.
    Press();
    EXPECT_TRUE(PopupShown());
}

TEST_F(DropListButton, ChoosingPostsToTheParentAndToTheMainWindow)
{
    for (const char* name : {"DVD", "Web", "Phone"})
        m_list->AddItem(name);
    Press();
    // The third row's rectangle comes from the list itself, so the click lands inside it whatever
    // the item height.
    const QRect row = m_list->visualItemRect(m_list->item(2));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(m_button->text(), "Phone");
    EXPECT_EQ(m_list->m_nCurSel, 2);
    PumpMessages();
    for (WidgetMessageRecorder* target : {&m_parent, &m_main}) {
        // Each recorder must get exactly one message, with control id 1124 in wParam and the
        // chosen row 2 in lParam.
        const auto chosen = target->Received(CDropListButton::kChosenMessage);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].wParam, 1124u);
        EXPECT_EQ(chosen[0].lParam, 2);
    }
    // Shown and hidden again.
    const auto shown = m_main.Received(CDropListButton::kShownMessage);
    // wParam is 1 when the list opened and 0 when it closed, in that order.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].wParam, 1u);
    EXPECT_EQ(shown[1].wParam, 0u);
}

TEST_F(DropListButton, ReleasedOutsideTheListKeepsThePreviousChoice)
{
    for (const char* name : {"DVD", "Web", "Phone"})
        m_list->AddItem(name);
    // Row 1 is the choice made before. Row 2 is then the one under the mouse when the button is
    // released at (-20, -20), outside the viewport.
    m_list->m_nCurSel = 1;
    Press();
    m_list->setCurrentRow(2);
    QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(m_list->currentRow(), 1);
    // The caption stays as created, since no row was taken.
    EXPECT_EQ(m_button->text(), "Groups");
    PumpMessages();
    EXPECT_TRUE(m_parent.Received(CDropListButton::kChosenMessage).empty());
}

TEST_F(DropListButton, HoveringWhileClosedShowsTheControlsPromptInTheMainWindowsStatusLine)
{
    // Event filter on the main window that records the text of each status tip event. It returns
    // false so the event still goes on.
    class StatusTips : public QObject {
    public:
        std::vector<QString> tips;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::StatusTip)
                tips.push_back(static_cast<QStatusTipEvent*>(event)->tip());
            return false;
        }
    } statusTips;
    m_main.installEventFilter(&statusTips);
    // A second button under the same parent, with control id 188, whose prompt is the expected
    // text.
    CDropListButton button(&m_parent); // its control id has a built-in string: "Output Format:"
    ASSERT_TRUE(button.Create("Groups", QRect(10, 200, 150, 22), &m_parent, 188, CDropListButton::kDefault, 0,
                              CDropListButton::kDefault, CDropListButton::kDefault, nullptr, 0xFFFFFF, 0));
    button.show();
    // Sending the enter event directly runs the hover handling without moving the real cursor.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(statusTips.tips, std::vector<QString>{"Output Format:"});

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(button.GetPopup()->isVisible());
    // The same enter event while the popup is visible must add no tip.
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(statusTips.tips.size(), 1u) << "no prompt while the list is open";
}

} // namespace
