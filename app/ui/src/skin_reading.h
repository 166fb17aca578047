// Reading the skin file, shared by the main and the minor skin and the minor skin's parts.
#pragma once

#include "xml/xml_parse.h"

#include <string>

class CCoolButtonBar;

namespace ui::skin {

// Parses "<program folder>/skins/<skin file>"; false, logged, when it cannot be read.
bool OpenSkinFile(CXMLParse& xml, const std::string& programFolder, const std::string& skinFile);
// "<program folder>/skins/<folder of the skin element>": the folder every bitmap of the skin lies below.
std::string SkinRoot(CXMLParse& xml, const std::string& programFolder);

// The folder of a group of pictures below the skin root: SkinRoot + "/" + the group's "folder".
std::string PictureFolder(CXMLParse& xml, const std::string& programFolder, const std::string& groupPath);

// Empty when the skin file lacks it.
std::string Attribute(CXMLParse& xml, const std::string& path, const std::string& name);
// 0 when the skin file lacks it.
int Number(CXMLParse& xml, const std::string& path, const std::string& name);
// The child element of that name whose "id" is nId: path/child[@id="nId"].
std::string Child(const std::string& path, const char* child, int nId);

// Gives the bar at path its strips, button rectangles and tooltips (translated through the language
// file's dictionary): CCoolButtonBar::Init, or OnBitmapChanged with bReload. A button count the bar
// refuses leaves it as it was.
void LoadButtonBar(CXMLParse& xml, const std::string& path, const std::string& skinRoot, CCoolButtonBar& bar,
                   bool bReload);

} // namespace ui::skin
