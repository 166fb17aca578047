// The product's name and version, as the window title, the log and the single-instance guard use them.
#pragma once

inline constexpr const char* kProductName = "Lumivane";
inline constexpr const char* kProductVersion = "1.37";
inline constexpr int kProductBuildNumber = 1307;
// The extension of the program's project files.
inline constexpr const char* kProjectFileExt = "lmv";
