// What the user does on the choose-menu page reaches the encoded menu: the template chosen in its list
// and the disc title dragged in its preview, saved with the project, are what lvdev menus draws.
#include "menu_view_fixture.h"

#include "menuview/menu_preview_static.h"
#include "menuview/menu_template_list_box.h"
#include "menuview/page_menu.h"

#include "shellcore/registry.h"

#include "testsupport/locations.h"
#include "testsupport/pictures.h"
#include "testsupport/tool_run.h"

namespace fs = std::filesystem;

namespace {

// File name of the template the test picks in the list; both the project and the global menu must
// end up naming it.
constexpr const char* kChosenTemplate = "20list.xml";

// Adds a way to render the saved project through the lvdev command-line tool.
class MenuPageLvdevTest : public MenuViewTest {
protected:
    // Page 1 of the menu of the project as saved now, drawn by lvdev menus.
    CxImage EncodedPage(const std::string& strName)
    {
        // Each call saves under its own name, so the before and after renders do not overwrite
        // each other.
        const fs::path project = m_scratch / (strName + ".lmv");
        EXPECT_EQ(m_project.SaveToFile(project.string()), 1);
        const fs::path out = m_scratch / strName;
        // Runs lvdev menus with error output folded into the output shown on failure. The cache
        // and config folders lie inside the scratch folder, so no state from other runs is read or
        // left behind.
        const testsupport::ToolRun run =
            testsupport::RunTool({(testsupport::BinDir() / "lvdev").string(), "menus", project.string(), out.string()},
                                 {.errorsIntoOutput = true,
                                  .environment = {"XDG_CACHE_HOME=" + (m_scratch / "cache").string(),
                                                  "XDG_CONFIG_HOME=" + (m_scratch / "config").string()}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The encoded menu stream must exist, not only the PNG of page 1 that the test compares.
        EXPECT_TRUE(fs::exists(out / "menu_out_01.mpg"));
        return CxImage((out / "page_01.png").c_str(), CXIMAGE_FORMAT_PNG);
    }
};

// Pixels that differ between the two pictures inside the rectangle, and outside it.
struct Differences {
    int nInside = 0;
    int nOutside = 0;
};

// Walks every pixel of a, so b must be at least as large; the test asserts equal sizes first. A
// pixel counts as inside when it lies in any of the rectangles, with right and bottom exclusive.
Differences CountDifferences(const CxImage& a, const CxImage& b, const std::vector<CxRect>& rects)
{
    Differences counted;
    for (int y = 0; y < int(a.GetHeight()); ++y) {
        for (int x = 0; x < int(a.GetWidth()); ++x) {
            if (testsupport::PixelAt(a, x, y) == testsupport::PixelAt(b, x, y))
                continue;
            const bool bInside = std::any_of(rects.begin(), rects.end(), [&](const CxRect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
            ++(bInside ? counted.nInside : counted.nOutside);
        }
    }
    return counted;
}

CxRect Widened(const CxRect& r, int nMargin)
{
    // Grows each side by nMargin. The result may pass the picture's edge, which CountDifferences
    // tolerates because it only compares coordinates.
    return {r.left - nMargin, r.top - nMargin, r.right + nMargin, r.bottom + nMargin};
}

TEST_F(MenuPageLvdevTest, TheTemplateChosenAndTheTitleDraggedOnThePageAreWhatIsEncoded)
{
    menutest::WritePicture(m_scratch / "photo.png", 320, 240, 0x00306090, 0x00F0E0D0);
    menutest::AddAlbums(m_project, 2, m_scratch / "photo.png");
    _DISKMENU_OPTIONS_DATA& menu = m_project.GetOptionsData()->optDiskMenuData;
    menu.bFixedDuration = 1;
    menu.dwDVDMenuDuration = 1;
    // The program's own templates, found where lvdev finds them.
    CXKRegistry registry(0, 0, 0, 1);
    ASSERT_EQ(registry.CreateKey("Software\\Brevanta\\Common\\DVDMenuTemplate"), 1);
    ASSERT_EQ(registry.Write("DVDMenuTemplatePath1", (testsupport::BinDir() / "template").string()), 1);

    CPageMenu page(&m_project, nullptr, nullptr);
    page.resize(1000, 700);
    page.OnInitDialog();
    CMenuTemplateListBox* pList = page.GetTemplateList();
    // Selecting the matching row is what switches both the project and g_DVDMenu to the template,
    // as the next two asserts check.
    for (int i = 0; i < pList->count(); ++i)
        if (TemplateFileName(pList->GetRecord(i)->szXmlPath) == kChosenTemplate)
            pList->setCurrentRow(i);
    ASSERT_EQ(m_project.GetMenuTemplateName(), kChosenTemplate);
    ASSERT_EQ(TemplateFileName(g_DVDMenu.GetXMLFile()), kChosenTemplate);
    const CxImage before = EncodedPage("before");

    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    const CxRect from = pTitle->GetTextRect();
    CMenuPreviewStatic* pPreview = page.GetPreviewStatic();
    const QPoint start = CentreIn(*pPreview, from);
    // Dragging down a third of the preview's height moves the title clear of its old rectangle.
    // The assert below checks this, so the old and new areas do not overlap.
    const QPoint end = start + QPoint(0, pPreview->height() / 3);
    QTest::mousePress(pPreview, Qt::LeftButton, Qt::NoModifier, start);
    // Sent directly, so that the move event carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), QPointF(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pPreview, &move);
    QTest::mouseRelease(pPreview, Qt::LeftButton, Qt::NoModifier, end);
    const CxRect to = pTitle->GetTextRect();
    ASSERT_GT(to.top, from.bottom) << "the title leaves its old place";
    const CxImage after = EncodedPage("after");

    ASSERT_EQ(after.GetWidth(), before.GetWidth());
    ASSERT_EQ(after.GetHeight(), before.GetHeight());
    // The title's shadow reaches a few pixels past its rectangle.
    const Differences atNewPlace = CountDifferences(before, after, {Widened(to, 6)});
    // With both places masked, any difference elsewhere would mean the drag changed more than the
    // title.
    const Differences moved = CountDifferences(before, after, {Widened(from, 6), Widened(to, 6)});
    // More than 200 differing pixels near the new place show that the title is really drawn there
    // in the encoded output.
    EXPECT_GT(atNewPlace.nInside, 200) << "the title is drawn at the dragged place";
    EXPECT_EQ(moved.nOutside, 0) << "nothing else changed";
}

} // namespace
