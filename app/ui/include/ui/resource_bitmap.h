// Pictures of the resource library (shellcore/resource_library.h), by id: 101 the splash and About
// picture, 102 the menu frame.
#pragma once

#include <QImage>

#include <filesystem>

// Loads bitmap nID of the resource library beside the program into bitmap; true on success. A library
// that cannot be loaded gives false with the box "Couldn't load Resquill.dll" on the GUI thread (no
// other thread may show one) and a log line on any; a missing bitmap gives false silently. Any thread.
bool LoadResourceBitmap(QImage& bitmap, int nID);
// The same from the library at that path.
bool LoadResourceBitmap(QImage& bitmap, int nID, const std::filesystem::path& library);
