// Helpers the menu objects share: template file paths, flags and keyed drawing.
#pragma once

#include "cximage/dib.h"

#include <memory>
#include <optional>
#include <string>

class CDrawDC;
class CXMLParse;
class CxImage;

namespace orbelle {

// The path without trailing separators ("\" or "/").
std::string DropTrailingSeparator(std::string strPath);
// A template's file: root, folder and name joined (stored names may use "\").
std::string TemplateFile(const std::string& strRoot, const std::string& strFolder, const std::string& strName);
// Whether the attribute of the element is "true" in any letter case.
bool ReadFlag(CXMLParse& xml, const std::string& strPath, const char* pszName);
// Paints the picture at its own size with its top-left corner at (x, y), leaving out the pixels of the
// key colour when one is given.
void DrawKeyed(CDrawDC& dc, const CxImage& image, int x, int y, std::optional<COLORREF> key);
// A picture loaded from the file (format from its bytes); an empty picture when it cannot be read.
std::unique_ptr<CxImage> LoadPicture(const std::string& strPath);

} // namespace orbelle
