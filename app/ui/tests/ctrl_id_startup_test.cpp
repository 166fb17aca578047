/*
 * Checks two pieces of shared UI support. One is finding a descendant widget by a numeric control
 * id kept in its "ctrlId" property. The other is the process-wide state the test program sets at
 * startup: numeric locale and SIGPIPE handling.
 */
#include "ui/ctrl_id.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <clocale>

namespace {

TEST(CtrlId, FindsTheFirstDescendantWithTheIdDepthFirst)
{
    QWidget dialog;
    QWidget group(&dialog);
    QWidget nested(&group);
    QWidget later(&dialog);
    ui::SetCtrlId(&nested, 1001);
    ui::SetCtrlId(&later, 1001);
    ui::SetCtrlId(&group, 1002);

    // nested is found rather than later because the search enters group before reaching later,
    // although later is a direct child of dialog.
    EXPECT_EQ(ui::FindCtrl(&dialog, 1001), &nested);
    EXPECT_EQ(ui::FindCtrl(&dialog, 1002), &group);
    EXPECT_EQ(ui::FindCtrl(&dialog, 1003), nullptr);
    EXPECT_EQ(ui::FindCtrl(&nested, 1001), nullptr) << "the widget itself is not its descendant";
    EXPECT_EQ(ui::GetCtrlId(&dialog), 0);
    EXPECT_EQ(group.property("ctrlId").toInt(), 1002) << "the property name is fixed";
}

// The test program prepares its application as the program does (see window_test_main.cpp).
TEST(Startup, NumbersUseADotAndABrokenPipeIsNoSignal)
{
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STRNE(setlocale(LC_CTYPE, nullptr), "C") << "only numbers are put back";
    struct sigaction action {};
    // Passing null as the new action only reads the current SIGPIPE disposition.
    sigaction(SIGPIPE, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

} // namespace
