/*
 * Checks that the transparent edit reports a frame two pixels outside its rectangle, shrinks to
 * one letter's height when fitted and keeps a letter's width of room after its text, and that a
 * released Escape reaches the parent and leaves the edit's text alone; also checks the disk-space
 * log line for a readable and an unreadable folder.
 */
#include "windowtests/message_recorder.h"
#include "ui/disk_space_log_scope.h"
#include "ui/transparent_edit.h"

#include "core/messages.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TransparentEdit, AnEmptyEditKeepsTheRoomOfOneLetter)
{
    const QFont font("Liberation Sans", 14);
    const QFontMetrics metrics(font);
    const QSize letter = metrics.size(Qt::TextSingleLine, "A");
    QWidget parent;
    parent.resize(400, 300);
    CTransparentEdit edit(&font, &parent);
    edit.Create(QRect(50, 60, 200, 40));
    // Created at (50,60) with size 200x40, the frame reaches from (48,58) to (251,101).
    EXPECT_EQ(edit.GetFrame(), QRect(48, 58, 204, 44));
    edit.FitToText();
    EXPECT_EQ(edit.height(), letter.height());
    // With no text, the frame still ends two letter widths after x 50, which leaves the room of
    // one letter plus one spare.
    EXPECT_EQ(edit.GetFrame(), QRect(QPoint(52, 59), QPoint(50 + 2 * letter.width() - 1, 60 + letter.height())));
    edit.setText("A longer caption");
    EXPECT_EQ(edit.GetFrame().right(),
              50 + metrics.size(Qt::TextSingleLine, "A longer caption").width() + letter.width() - 1);
    EXPECT_EQ(edit.width(), 200) << "only the height follows the text";
}

TEST(TransparentEdit, ReleasingEscapeReachesTheParentNotTheEdit)
{
    const QFont font("Liberation Sans", 10);
    WidgetMessageRecorder parent;
    auto* edit = new CTransparentEdit(&font, &parent);
    edit->Create(QRect(0, 0, 100, 20));
    edit->setText("kept");
    parent.show();
    QTest::keyClick(edit, Qt::Key_Escape);
    // Lets the forwarded key message reach the recorder before Received reads it.
    PumpMessages();
    const auto keys = parent.Received(CTransparentEdit::WM_KEYUP);
    ASSERT_EQ(keys.size(), 1u);
    // The Escape key code, with nothing else carried in lParam.
    EXPECT_EQ(keys[0].wParam, 0x1Bu);
    EXPECT_EQ(keys[0].lParam, 0);
    EXPECT_EQ(edit->text(), "kept");
}

TEST(DiskSpaceLogScope, LineForAFolderAndForOneThatCannotBeRead)
{
    EXPECT_EQ(DiskSpaceLogLine("Enter:", "/no/such/folder"),
              "Enter: Hard Disk Space: Total:0MB, Free:0MB in /no/such/folder");
    const std::string line = DiskSpaceLogLine("Exit:", "/");
    // rfind from position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(line.rfind("Exit: Hard Disk Space: Total:", 0), 0u) << line;
    // The root folder can be read, so its total must not be zero.
    EXPECT_EQ(line.find("Total:0MB"), std::string::npos) << line;
}

} // namespace
