// The one-file dialog refuses several names typed at once, saying so, and takes one.
#include "organizer/single_file_dialog.h"

#include "testsupport/scratch_folder.h"
#include "ui/message_box.h"

#include <QLineEdit>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// Each case types into the dialog's file-name field and calls accept(). The two-name entry must
// leave the dialog not accepted and raise exactly one box with the refusal text. The single name
// must be accepted with no box and come back as its full path inside the scratch folder.
TEST(SingleFileDialog, SeveralNamesTypedAtOnceAreRefusedAndOneIsTaken)
{
    testsupport::ScratchFolder folder;
    // Both files exist on disk, so the two-name entry is refused for typing two names, not for
    // naming a missing file.
    for (const char* pszName : {"a.mp4", "b.mp4"})
        std::ofstream(folder.Path() / pszName) << "clip";
    struct Case {
        const char* pszTyped;
        bool bAccepted;
    };
    for (const Case& c : {Case{"\"a.mp4\" \"b.mp4\"", false}, Case{"b.mp4", true}}) {
        SCOPED_TRACE(c.pszTyped);
        std::vector<std::string> boxes;
        // The handler records each box's text instead of showing it, so accept() runs to its end;
        // the handler is cleared again right after accept().
        ui::SetMessageBoxHandler([&boxes](QWidget*, const ui::BoxRequest& box) { boxes.push_back(box.text); });
        CSingleFileDialog dialog(nullptr, QString::fromStdString(folder.Path().string()), "Clips (*.mp4)");
        auto* pName = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(pName, nullptr);
        pName->setText(c.pszTyped);
        dialog.accept();
        ui::SetMessageBoxHandler({});
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        if (c.bAccepted) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString((folder.Path() / "b.mp4").string())});
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{"Please choose one file only."});
        }
    }
}

} // namespace
