/*
 * Checks three pure helpers of the main window against tables of inputs and expected results: the
 * rectangles LayoutMainWindow gives for a client size, the title MainWindowTitle builds from a
 * project path, and the text FillPlaceholders makes from a printf-style format and a list of
 * strings. The size, path or format is streamed into each failure message to tell the rows apart.
 */
#include "shellcore/lang_format.h"
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

TEST(MainWindowLayout, TabBarOnTopStatusBarAtTheBottomPagesBetween)
{
    // Worked row for 1024x768: the tab bar takes the top 60 pixels; the status bar is 25 high from
    // y 768-25=743; the page area fills the gap, y 60 with height 743-60=683, inset 2 on each side
    // so its width is 1024-4=1020.
    struct Case {
        QSize client;
        QRect tabBar, pageArea, statusBar;
    } const cases[] = {
        {{1024, 768}, {0, 0, 1024, 60}, {2, 60, 1020, 683}, {0, 743, 1024, 25}},
        {{790, 590}, {0, 0, 790, 60}, {2, 60, 786, 505}, {0, 565, 790, 25}},
    };
    for (const Case& c : cases) {
        const MainWindowLayout layout = LayoutMainWindow(c.client);
        EXPECT_EQ(layout.rcTabBar, c.tabBar) << c.client.width();
        EXPECT_EQ(layout.rcPageArea, c.pageArea) << c.client.width();
        EXPECT_EQ(layout.rcStatusBar, c.statusBar) << c.client.width();
    }
}

TEST(MainWindowLayout, TitleNamesTheProjectFileWithoutItsExtension)
{
    // Only the text after the last separator counts, so the dot in "me.d" is not taken as an
    // extension, and both slash kinds separate.
    struct Case {
        const char* path;
        const char* title;
    } const cases[] = {
        {"", "Untitled - Lumivane"},
        {"/home/me/trip.lmv", "trip - Lumivane"},
        {"C:\\albums\\My.Trip.lmv", "My.Trip - Lumivane"},
        {"/home/me.d/noext", "noext - Lumivane"},
        // Without any separator the whole path shows, extension and all.
        {"trip.lmv", "trip.lmv - Lumivane"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowTitle(c.path), c.title) << c.path;
}

TEST(LangFormat, PlaceholdersTakeTheTextsInOrderAndNothingElse)
{
    // "%-5d%%" gives "7%": flags and width are dropped and "%%" makes one percent sign; missing
    // texts become empty and extra ones are ignored.
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* text;
    } const cases[] = {
        {"Total : %d Albums, %d Photos", {"0", "3"}, "Total : 0 Albums, 3 Photos"},
        {"%s - %s", {"trip", "Lumivane"}, "trip - Lumivane"},
        {"%-5d%%", {"7"}, "7%"},
        {"%s and %s", {"one"}, "one and "},
        {"%s", {"a", "b"}, "a"},
        // A translation that asks for anything else gets it back as text, never read as a pointer.
        {"%x %n %", {"a"}, "%x %n %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(c.format, c.args), c.text) << c.format;
}
