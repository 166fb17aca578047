/*
 * Tests the hyperlink label: which addresses it may open, the error text for each result, and how
 * it behaves when opened, sized and hovered. The fixture swaps the message box and the address
 * opener for recorders, so no real box or program appears. Both are put back to their defaults
 * after each test. m_bOpenerWorks sets what the recording opener returns.
 */
#include "ui/gdi_geometry.h"
#include "ui/link_static.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

TEST(LinkStatic, OnlyWebAndMailAddressesAreOpened)
{
    struct Case {
        const char* address;
        bool bOpenable;
    } const cases[] = {
        {"http://www.example.com/download", true},
        {"HTTPS://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"www.example.com", false}, // no scheme: would be a file name
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"mailto:", false},
        {"smb://server/share", false},
    };
    // Only http and https, in any letter case, and mailto are accepted, and each needs more than
    // the bare scheme.
    for (const Case& c : cases)
        EXPECT_EQ(ui::IsOpenableLink(QUrl(c.address, QUrl::StrictMode)), c.bOpenable) << c.address;
}

TEST(LinkStatic, ErrorTextsByResult)
{
    // Known results map to fixed texts. Result 4 has none and gets the generic text with the
    // number in it.
    EXPECT_EQ(ui::HyperlinkErrorText(2), "The specified file was not found.");
    EXPECT_EQ(ui::HyperlinkErrorText(31), "There is no application associated\nwith the given filename extension.");
    EXPECT_EQ(ui::HyperlinkErrorText(26), "A sharing violation occurred. ");
    EXPECT_EQ(ui::HyperlinkErrorText(4), "Unknown Error (4) occurred.");
}

class Link : public testing::Test {
protected:
    void SetUp() override
    {
        // Records each box request instead of showing it.
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box); });
        CLinkStatic::SetUrlOpener([this](const QUrl& url) {
            m_opened.push_back(url.toString());
            // Returns the fixture's flag, so a test can make opening fail.
            return m_bOpenerWorks;
        });
    }
    void TearDown() override
    {
        ui::SetMessageBoxHandler(nullptr);
        CLinkStatic::SetUrlOpener(nullptr);
    }

    std::vector<ui::BoxRequest> m_boxes;
    std::vector<QString> m_opened;
    bool m_bOpenerWorks = true;
};

TEST_F(Link, TextAndAddressStandInForEachOther)
{
    CLinkStatic onlyAddress;
    // An address without text: SetUp makes the address both the text and the tooltip.
    onlyAddress.SetURL("https://example.com");
    onlyAddress.SetUp();
    EXPECT_EQ(onlyAddress.text(), "https://example.com");
    EXPECT_EQ(onlyAddress.toolTip(), "https://example.com");

    CLinkStatic onlyText;
    // Text without an address: the text is what gets opened.
    onlyText.setText("mailto:help@example.com");
    onlyText.SetUp();
    EXPECT_TRUE(onlyText.Open());
    EXPECT_EQ(m_opened, std::vector<QString>{"mailto:help@example.com"});
    EXPECT_TRUE(onlyText.IsVisited());
    // A successful opening marks the link visited and switches it to the visited colour.
    EXPECT_EQ(onlyText.TextColor(), QColor(0, 255, 0));
}

TEST_F(Link, AFailedOrRefusedOpeningWarnsAndStaysUnvisited)
{
    struct Case {
        const char* address;
        bool bOpenerWorks;
        bool bAsked; // whether the desktop was asked at all
        const char* reason;
    } const cases[] = {
        {"file:///bin/sh", true, false, "The operating system denied\naccess to the specified file."},
        {"http://example.com", false, true, "There is no application associated\nwith the given filename extension."},
    };
    for (const Case& c : cases) {
        m_boxes.clear();
        m_opened.clear();
        // Case 1 is a file address, refused before the opener is asked. Case 2 is an accepted
        // address whose opener reports failure.
        m_bOpenerWorks = c.bOpenerWorks;
        CLinkStatic link;
        link.SetURL(c.address);
        link.SetUp();
        EXPECT_FALSE(link.Open()) << c.address;
        EXPECT_EQ(m_opened.size(), c.bAsked ? 1u : 0u) << c.address;
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].caption, "Error");
        EXPECT_EQ(m_boxes[0].text, std::string("Unable to open hyperlink:\n\n") + c.reason);
        EXPECT_FALSE(link.IsVisited());
        // After a failure the colour stays the unvisited one.
        EXPECT_EQ(link.TextColor(), QColor(230, 238, 28));
    }
}

TEST_F(Link, FitsItsTextTowardsItsAlignment)
{
    struct Case {
        Qt::Alignment align;
        int nLeftOf; // where the fitted text starts, from the window's old left, in units of its slack
    } const cases[] = {{Qt::AlignLeft, 0}, {Qt::AlignRight, 2}, {Qt::AlignHCenter, 1}};
    for (const Case& c : cases) {
        // A fresh parent per case, since the label resizes and moves itself.
        QWidget parent;
        auto* link = new CLinkStatic(&parent);
        link->setAlignment(c.align | Qt::AlignTop);
        link->setGeometry(10, 10, 400, 40);
        link->setText("Visit us");
        link->SetUp();
        const int nWidth = link->fontMetrics().size(Qt::TextSingleLine, "Visit us").width();
        // SetUp shrinks the 400-wide label to its text's width and moves it toward its alignment.
        // For text 60 wide the slack is 340, giving x 10, 350 or 180 for left, right and centre.
        const int nSlack = 400 - nWidth;
        EXPECT_EQ(link->width(), nWidth);
        EXPECT_EQ(link->x(), 10 + c.nLeftOf * nSlack / 2) << c.align;
        EXPECT_EQ(link->y(), 10);
        EXPECT_EQ(link->height(), link->fontMetrics().height());
    }
}

TEST_F(Link, HoverColourMayBeTheSystemHighlight)
{
    CLinkStatic link;
    // Colours are 0x00BBGGRR, so 0x0000FF is red, the colour the label shows again after the mouse
    // leaves.
    link.SetColors(0x0000FF, 0x00FF00);
    QEvent leave(QEvent::Leave);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&link, &enter);
    // While hovered, the colour is the palette's highlight rather than a colour set on the label.
    EXPECT_EQ(link.TextColor(), QApplication::palette().color(QPalette::Highlight));
    QApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.TextColor(), QColor(255, 0, 0));
}

} // namespace
