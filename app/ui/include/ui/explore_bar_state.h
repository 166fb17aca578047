// What the explore bar tells the window that hosts it without either knowing the other's type: the
// folder its list shows, as a property of the bar's widget.
#pragma once

namespace ui {

inline constexpr char kExploreCurrentFolderProperty[] = "exploreCurrentFolder";

} // namespace ui
