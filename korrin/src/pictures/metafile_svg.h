// Metafile files turned into SVG by what they hold, whatever their names say.
#pragma once

#include <string>

// Empty when the file is no enhanced metafile or cannot be converted.
std::string EnhancedMetafileSvg(const std::string& strPath);
// A placeable or plain Windows metafile; empty when it cannot be read or converted.
std::string WindowsMetafileSvg(const std::string& strPath);
