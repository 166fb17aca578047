/*
 * Tests CEraseDiscDlg. A drive without a disc shows a box chosen from its sense data and keeps the
 * dialog usable. A pseudo drive backed by a freshly made ISO image is erased while the description
 * shows the elapsed time.
 */
#include "jobdialogs/erase_disc_dlg.h"

#include "job_dialog_test_support.h"

#include "burn/burn_drive.h"
#include "burn/burn_engine.h"
#include "shellcore/localization.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <QComboBox>

#include <cstring>

namespace {

using EraseDiscDlgTest = JobDialogTest;

// A recorder with no disc ready, whose sense data the test chooses.
class NotReadyEngine : public CBurnEngine {
public:
    // Reports the unit not ready and hands back the chosen five bytes as its error code.
    explicit NotReadyEngine(std::array<uint8_t, 5> code) : m_code(code) {}
    int IsUnitReady() override { return 0; }
    int GetErrorCode(uint8_t* pCode) override
    {
        std::memcpy(pCode, m_code.data(), m_code.size());
        return 1;
    }

private:
    std::array<uint8_t, 5> m_code;
};

TEST_F(EraseDiscDlgTest, ADriveWithoutADiscSaysWhyAndTheDialogStays)
{
    const struct {
        std::array<uint8_t, 5> code;
        const char* pszBox;
    } cases[] = {
        {{4, 2, 2, 58, 0}, "No Medium present!"},
        {{4, 2, 2, 58, 9}, "No Medium present!"}, // the fifth byte is not compared
        {{4, 2, 2, 57, 0}, "57382"},
        {{0, 2, 2, 58, 0}, "57382"},
    };
    for (const auto& c : cases) {
        NotReadyEngine engine(c.code);
        CEraseDiscDlg dialog(&engine);
        dialog.show();
        // Cleared for each case, so exactly one box is counted per erase attempt.
        m_boxes.clear();
        dialog.OnErase();
        ASSERT_EQ(m_boxes.size(), 1u);
        // A case naming 57382 expects that string id's localized text.
        EXPECT_EQ(m_boxes[0], c.pszBox == std::string("57382") ? LoadLangString(57382) : c.pszBox);
        EXPECT_TRUE(dialog.isVisible());
        // The method list stays enabled, so another attempt can be made.
        EXPECT_TRUE(ui::FindCtrl(&dialog, CEraseDiscDlg::IDC_METHOD)->isEnabled());
    }
}

TEST_F(EraseDiscDlgTest, AWrittenPseudoDriveIsErasedWithTheElapsedTimeShown)
{
    testsupport::ScratchFolder folder;
    std::filesystem::create_directories(folder / "tree");
    folder.Write("tree/a.txt", "some data\n");
    const auto disc = folder / "disc.iso";
    // genisoimage must be on the path for this test.
    ASSERT_EQ(testsupport::RunTool({"genisoimage", "-quiet", "-o", disc.string(), (folder / "tree").string()}).exitCode,
              0);
    // Points the burn engine's pseudo drives at the image for this scope.
    testsupport::ScopedEnv drives{kPseudoDrivesVariable, ("stdio:" + disc.string()).c_str()};
    CBurnEngine engine;
    ASSERT_EQ(engine.Initialize(0), 1);
    // The pseudo drive is taken as the last burner.
    ASSERT_EQ(engine.SetWorkCDBurner(engine.GetCDBurnerCount() - 1), 1);

    CEraseDiscDlg dialog(&engine, nullptr, {50, 20000});
    dialog.show();
    // Index 1 is the method whose description is string 57381.
    static_cast<QComboBox*>(ui::FindCtrl(&dialog, CEraseDiscDlg::IDC_METHOD))->setCurrentIndex(1);
    EXPECT_EQ(Text(&dialog, CEraseDiscDlg::IDC_DESCRIPTION), LoadLangString(57381));
    std::vector<std::string> texts;
    dialog.OnErase();
    // The description is sampled on each pump until the dialog closes, so a passing elapsed-time
    // line is caught.
    ASSERT_TRUE(PumpUntil([&] {
        texts.push_back(Text(&dialog, CEraseDiscDlg::IDC_DESCRIPTION));
        return !dialog.isVisible();
    }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& s) {
        return s.starts_with("Erasing ReWritable, Please wait...\nElapsed time: 00:0");
    }));
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
