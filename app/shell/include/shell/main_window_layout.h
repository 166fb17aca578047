// Where the main window puts its step tab bar, its page area and its status bar for a client size,
// and the title it shows for a project path. Pure functions.
#pragma once

#include <QRect>

#include <string>
#include <string_view>

struct MainWindowLayout {
    QRect rcTabBar;
    QRect rcPageArea; // what every page is told with message 2045
    QRect rcStatusBar;
};

inline constexpr int kTabBarHeight = 60;
inline constexpr int kTabBarInitialWidth = 1024;
inline constexpr int kStatusBarHeight = 25;

MainWindowLayout LayoutMainWindow(QSize client);

// The name a project path shows in the title: the file name after the last "/" or "\" without its
// extension; a path without a separator whole, extension and all; empty for an empty path.
std::string ProjectTitleName(std::string_view path);
// "<name> - Lumivane" (strings 143 and, for a project never saved, 142 "Untitled").
std::string MainWindowTitle(std::string_view projectPath);
