/*
 * Tests the progress popup's layout helpers, ProgressPercent and LayOutProgressPopup, then
 * CProgressPopup and CProgressPopupEx as windows. The window tests cover the caption's percentage,
 * disabling the owner chain while modal, and cancelling by Esc or by the button. They also cover
 * what happens before the window exists and after its owner is deleted. Controls are found by ID:
 * 10 is the cancel button, 11 the text label and 12 the progress bar.
 */
#include "ui/ctrl_id.h"
#include "ui/progress_popup.h"
#include "ui/progress_popup_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ProgressPopupLayout, PercentRoundsHalfUpAndEmptyRangesShowZero)
{
    // Halves round upward: 995 of 1000 is 99.5 and gives 100, and 2 of 3 is 66.7 and gives 67. -1
    // of 200 is -0.5 and gives 0, and -3 of 200 is -1.5 and gives -1. The whole int range spans
    // 2^32 - 1, more than an int holds, so its span must be computed in a wider type for 100 to
    // come out.
    struct Case {
        int nPos, nLower, nUpper, nPercent;
    } const cases[] = {
        {7, 5, 5, 0},        {7, 9, 5, 0},
        {995, 0, 1000, 100}, {994, 0, 1000, 99},
        {1, 0, 3, 33},       {2, 0, 3, 67},
        {-1, 0, 200, 0},     {-3, 0, 200, -1},
        {150, 100, 200, 50}, {INT32_MAX, INT32_MIN, INT32_MAX, 100}, // a whole-int range does not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::ProgressPercent(c.nPos, c.nLower, c.nUpper), c.nPercent)
            << c.nPos << " of " << c.nLower << ".." << c.nUpper;
}

TEST(ProgressPopupLayout, BarRunsUnderTheCollapsedButtonOrStopsBesideTheVisibleOne)
{
    ui::ProgressPopupMetrics metrics;
    // With a 45-pixel text and a 60 x 15 cancel text, margins of 10 give the text box (10, 10,
    // 390, 45). The button grows by 8 x 6 to 68 x 21 and sits at y 10 + 45 + 10 = 65,
    // right-aligned at 400 - 68 = 332. The client area is 410 wide and 65 + 21 + 10 = 96 high.
    metrics.nTextHeight = 45;
    metrics.cancelText = {60, 15};
    const ui::ProgressPopupLayout plain = ui::LayOutProgressPopup(metrics);
    EXPECT_EQ(plain.text, QRect(10, 10, 390, 45));
    EXPECT_TRUE(plain.button.isEmpty());
    // The button would be 68 x 21 at (332, 65); the bar keeps its height less an edge above and below.
    EXPECT_EQ(plain.bar, QRect(10, 67, 390, 17));
    EXPECT_EQ(plain.client, QSize(410, 96));

    metrics.bButtonBesideBar = true;
    const ui::ProgressPopupLayout beside = ui::LayOutProgressPopup(metrics);
    EXPECT_EQ(beside.button, QRect(332, 65, 68, 21));
    // Beside the button, the bar stops 10 short of it: 332 - 10 - 10 = 312.
    EXPECT_EQ(beside.bar, QRect(10, 67, 312, 17));
    EXPECT_EQ(beside.client, plain.client);

    metrics.bShowBar = false;
    EXPECT_TRUE(ui::LayOutProgressPopup(metrics).bar.isEmpty());
}

// Counts caption changes of a window.
class TitleChanges : public QObject {
public:
    // Returning false lets every event through; only the count of WindowTitleChange events is
    // kept.
    bool eventFilter(QObject*, QEvent* event) override
    {
        n += event->type() == QEvent::WindowTitleChange;
        return false;
    }
    int n = 0;
};

TEST(ProgressPopup, CaptionShowsThePercentageAndChangesOnlyWithIt)
{
    QWidget owner;
    CProgressPopup popup(&owner, "Saving", true, false);
    popup.SetRange(0, 1000, 1);
    TitleChanges changes;
    popup.GetWindow()->installEventFilter(&changes);

    // Only a change of the rounded percentage rewrites the caption. 4 of 1000 rounds to 0 and
    // leaves the plain title, while 5 rounds to 1. 994 and 990 both round to 99, so the second
    // leaves the count at 2. SetPos answers the position it replaced.
    struct Step {
        int nPos;
        const char* caption;
        int nChanges;
    } const steps[] = {
        {0, "Saving", 0},         {4, "Saving", 0},         {5, "Saving [1%]", 1},
        {994, "Saving [99%]", 2}, {990, "Saving [99%]", 2}, {995, "Saving [100%]", 3},
    };
    int nPrevious = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(popup.SetPos(step.nPos), nPrevious);
        nPrevious = step.nPos;
        EXPECT_EQ(popup.GetWindow()->windowTitle(), step.caption) << step.nPos;
        EXPECT_EQ(changes.n, step.nChanges) << step.nPos;
    }
    EXPECT_TRUE(popup.GetWindow()->isVisible());

    popup.SetRange(3, 3, 1);
    popup.SetPos(700);
    EXPECT_EQ(popup.GetWindow()->windowTitle(), "Saving [0%]") << "an empty range shows 0 %";
}

TEST(ProgressPopup, TextIsShownAsItStands)
{
    CProgressPopup popup(nullptr, "Progress", true, false);
    popup.SetText("100%s done %d %n");
    // The label shows the string verbatim; its % sequences are not treated as format specifiers.
    EXPECT_EQ(static_cast<QLabel*>(ui::FindCtrl(popup.GetWindow(), 11))->text(), "100%s done %d %n");
}

TEST(ProgressPopup, ModalDisablesTheOwnerUntilDeletedAfterACancel)
{
    QWidget main;
    auto* owner = new QWidget(&main, Qt::Window);
    auto* popup = new CProgressPopupEx(true);
    // Before ShowModal there is no window: nothing is set, the stored position comes back.
    popup->SetText("lost");
    EXPECT_EQ(popup->SetPos(40), 0);
    EXPECT_EQ(popup->GetWindow(), nullptr);

    ASSERT_TRUE(popup->ShowModal("Add Files", false));
    // Made without a parent and without a main window, the popup owns itself: nothing to disable.
    EXPECT_TRUE(main.isEnabled());
    delete popup;

    CProgressPopup modal(owner, "Opening", true, false);
    ASSERT_TRUE(modal.ShowModal("ignored", false));
    EXPECT_EQ(modal.GetWindow()->windowTitle(), "Opening") << "the title counts only when the window is made";
    // owner is a top-level window whose parent is main, and main, the highest in that chain, is
    // the one that ends up disabled.
    EXPECT_FALSE(main.isEnabled()) << "the highest enabled owner is disabled";
    EXPECT_TRUE(modal.GetWindow()->isEnabled());
    EXPECT_FALSE(ui::FindCtrl(modal.GetWindow(), 10)->isVisible()) << "the button is collapsed";

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(modal.GetWindow(), &esc); // delivered before the pump: not its business
    QCoreApplication::postEvent(modal.GetWindow(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    modal.PumpMessages(false);
    EXPECT_FALSE(modal.IsCancelled()) << "Esc cancels only when the pump is told so";
    QCoreApplication::postEvent(modal.GetWindow(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Only the pump run with true turns the posted Esc into a cancel, and the cancel also hides
    // the window.
    modal.PumpMessages(true);
    EXPECT_TRUE(modal.IsCancelled());
    EXPECT_FALSE(modal.GetWindow()->isVisible());
    EXPECT_FALSE(main.isEnabled()) << "a cancel leaves the owner to the caller's delete";
}

TEST(ProgressPopup, OwnerIsEnabledAgainWhenThePopupIsDeleted)
{
    QWidget main;
    {
        CProgressPopup popup(&main, "Opening", true, false);
        popup.ShowModal("", false);
        EXPECT_FALSE(main.isEnabled());
    }
    // Leaving the scope destroys the popup, and the owner is enabled again.
    EXPECT_TRUE(main.isEnabled());
}

TEST(ProgressPopup, ExWithoutABarShowsTextAndCancelAndKeepsItsTitle)
{
    QWidget main;
    main.show();
    CProgressPopupEx popup(false);
    popup.ShowModal("Add Files", false);
    QWidget* pWnd = popup.GetWindow();
    EXPECT_FALSE(ui::FindCtrl(pWnd, 12)->isVisible());
    auto* button = static_cast<QPushButton*>(ui::FindCtrl(pWnd, 10));
    EXPECT_TRUE(button->isVisible());
    // The button text has a space on each side, and in this form the label is 480 wide.
    EXPECT_EQ(button->text(), " Cancel ");
    EXPECT_EQ(ui::FindCtrl(pWnd, 11)->width(), 480);
    popup.SetText("Adding 3 files");
    // SetText changes only the label, not the title given to ShowModal.
    EXPECT_EQ(pWnd->windowTitle(), "Add Files");
    button->click();
    EXPECT_TRUE(popup.IsCancelled());
}

TEST(ProgressPopup, ExCaptionCarriesTheTitleItWasShownWith)
{
    CProgressPopupEx popup(true);
    popup.ShowModal("Add Files", false);
    popup.SetRange(0, 1000, 1);
    popup.SetPos(500);
    EXPECT_EQ(popup.GetWindow()->windowTitle(), "Add Files [50%]");
}

TEST(ProgressPopup, AnOwnerThatGoesFirstTakesTheWindowAlong)
{
    auto* owner = new QWidget;
    CProgressPopup popup(owner, "Opening", true, false);
    popup.ShowModal("", false);
    // The popup's window goes with its owner, so GetWindow then answers nullptr. Later calls fall
    // back to stored values or do nothing.
    delete owner;
    EXPECT_EQ(popup.GetWindow(), nullptr);
    EXPECT_EQ(popup.SetPos(30), 0) << "the stored position";
    popup.SetText("ignored");
}

} // namespace
