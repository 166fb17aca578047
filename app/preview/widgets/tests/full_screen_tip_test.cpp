// The full-screen tip: its check box shows the stored setting, OK stores and saves the box, Cancel
// keeps the setting.
#include "preview/full_screen_tip_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "ui/ctrl_id.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The value is -1 when the key or value is absent. The Cancel case uses this to show that nothing
// was written.
int32_t StoredHide()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 1);
    int32_t nValue = -1;
    if (!pRegistry->OpenKey("Settings") || !pRegistry->Read("HideFullScreenPreviewMessage", nValue, -1))
        return -1;
    return nValue;
}

TEST(FullScreenTipTest, OkStoresTheCheckBoxAndCancelStoresNothing)
{
    // The config folder is pointed at an empty scratch folder, so nothing is stored at the start
    // and the real configuration is left untouched.
    testsupport::ScratchFolder folder;
    testsupport::ScopedEnv config("LUMIVANE_CONFIG_DIR", folder.Path().c_str());
    CWindowSettings& window = GetAppSettings().m_window;
    // The global setting is saved so it can be put back at the end; it is forced to 0 so the box
    // starts unchecked.
    const int32_t bBefore = window.m_bHideFullScreenPreviewMessage;
    window.m_bHideFullScreenPreviewMessage = 0;

    {
        CFullScreenTipDlg dlg;
        EXPECT_FALSE(dlg.GetCheckBox()->isChecked());
        dlg.GetCheckBox()->setChecked(true);
        // Cancel must leave both the in-memory setting and the stored value as they were, even
        // with the box checked.
        dlg.reject();
        EXPECT_EQ(window.m_bHideFullScreenPreviewMessage, 0);
        EXPECT_EQ(StoredHide(), -1);
    }
    {
        CFullScreenTipDlg dlg;
        dlg.GetCheckBox()->setChecked(true);
        dlg.accept();
        EXPECT_EQ(window.m_bHideFullScreenPreviewMessage, 1);
        EXPECT_EQ(StoredHide(), 1);
    }
    // A new dialog reads the setting back, so its box must now be checked.
    CFullScreenTipDlg again;
    EXPECT_TRUE(again.GetCheckBox()->isChecked());
    window.m_bHideFullScreenPreviewMessage = bBefore;
}

TEST(FullScreenTipTest, TheParagraphsGetTheHeightTheirWrappingNeedsAndDoNotOverlap)
{
    testsupport::ScratchFolder folder;
    testsupport::ScopedEnv config("LUMIVANE_CONFIG_DIR", folder.Path().c_str());
    CFullScreenTipDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // A null rectangle intersects nothing, so the first label passes the overlap check.
    QRect previous;
    for (const int nId : {CFullScreenTipDlg::IDC_TIP1, CFullScreenTipDlg::IDC_TIP2, CFullScreenTipDlg::IDC_TIP3}) {
        SCOPED_TRACE(nId);
        const auto* pLabel = dynamic_cast<const QLabel*>(ui::FindCtrl(&dlg, nId));
        ASSERT_NE(pLabel, nullptr);
        // The rectangle is taken in dialog coordinates so that labels with different parents can
        // be compared.
        const QRect rect(pLabel->mapTo(&dlg, QPoint(0, 0)), pLabel->size());
        // Each paragraph must be at least as tall as its wrapped text needs at its actual width.
        EXPECT_GE(rect.height(), pLabel->heightForWidth(rect.width()));
        EXPECT_FALSE(rect.intersects(previous));
        previous = rect;
    }
}

} // namespace
