/*
 * Computes the main window's three stacked areas from the client size and builds the window title
 * from the project path.
 */
#include "shell/main_window_layout.h"

#include "shellcore/lang_format.h"
#include "shellcore/product.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"

namespace {

constexpr int kPageMargin = 2;

} // namespace

// The tab bar and the status bar span the full width. The page area sits between them, inset by
// kPageMargin on the left and right.
MainWindowLayout LayoutMainWindow(QSize client)
{
    const int cx = client.width();
    const int cy = client.height();
    MainWindowLayout layout;
    layout.rcTabBar = QRect(0, 0, cx, kTabBarHeight);
    layout.rcPageArea = QRect(kPageMargin, kTabBarHeight, cx - 2 * kPageMargin, cy - kTabBarHeight - kStatusBarHeight);
    layout.rcStatusBar = QRect(0, cy - kStatusBarHeight, cx, kStatusBarHeight);
    return layout;
}

// Strips the folders and the last extension, so "/a/b/show.prj" gives "show". A path with no
// separator at all is returned whole, extension included.
std::string ProjectTitleName(std::string_view path)
{
    const size_t nSeparator = path.find_last_of("/\\");
    if (nSeparator == std::string_view::npos)
        return std::string(path);
    std::string_view name = path.substr(nSeparator + 1);
    if (const size_t nDot = name.rfind('.'); nDot != std::string_view::npos)
        name = name.substr(0, nDot);
    return std::string(name);
}

std::string MainWindowTitle(std::string_view projectPath)
{
    // A project with no path shows the localized untitled name. The result fills the main title
    // format with the name and the product name.
    const std::string name = projectPath.empty() ? LoadLangString(IDS_UNTITLED) : ProjectTitleName(projectPath);
    return FillPlaceholders(LoadLangString(IDS_MAIN_TITLE), {name, kProductName});
}
