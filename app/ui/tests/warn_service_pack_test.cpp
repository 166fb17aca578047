// The media playback warning depends only on the system kind and service pack the start-up check found.
#include "ui/app_flags.h"

#include "ui/message_box.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Routes message boxes into m_boxes; TearDown clears the handler and restores the process-wide
// system kind and service pack that the cases overwrite.
class WarnServicePackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
    }
    void TearDown() override
    {
        ui::SetMessageBoxHandler(nullptr);
        SetSystemKind(m_nKind);
        SetServicePackNumber(m_nPack);
    }

    std::vector<std::string> m_boxes;

private:
    // These initialisers run when the fixture is built, before SetUp, so they capture the values
    // as they were before any case changed them.
    int m_nKind = GetSystemKind();
    int m_nPack = GetServicePackNumber();
};

TEST_F(WarnServicePackTest, ShowsTheMessageOnlyOnAnOldSystemBelowItsPack)
{
    const std::string strXp = "You are running Windows XP. Service pack 2 and Windows Media Player 9 or above need to "
                              "be installed to render this media file correctly!";
    const std::string str2000 = "You are running Windows 2000. Service pack 4 and Windows Media Player 9 or above need "
                                "to be installed to render this media file correctly!";
    struct Case {
        int nKind;
        int nPack;
        std::string strShown; // empty: nothing shown
    };
    // Kind 1 warns with the XP text below pack 2, kind 0 warns with the 2000 text below pack 4,
    // and kSystemKindOther does not warn at pack 0.
    const Case cases[] = {
        {1, 1, strXp}, {1, 2, ""}, {0, 3, str2000}, {0, 4, ""}, {kSystemKindOther, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.nKind << " pack " << c.nPack);
        // Each case must see only the boxes that its own WarnServicePack call showed.
        m_boxes.clear();
        SetSystemKind(c.nKind);
        SetServicePackNumber(c.nPack);
        WarnServicePack();
        const std::vector<std::string> expected =
            c.strShown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.strShown};
        EXPECT_EQ(m_boxes, expected);
    }
}

} // namespace
