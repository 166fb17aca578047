/*
 * Helpers shared by every skin reader. They open the skin file and log a parse failure, and build
 * the skin and picture folders from "folder" attributes. They read attributes with empty or zero
 * defaults and form paths that pick a child by id. They also give a button bar its strips,
 * rectangles and tooltips.
 */
#include "skin_reading.h"

#include "ui/cool_button_bar.h"

#include "core/log.h"
#include "shellcore/localization.h"

namespace ui::skin {

bool OpenSkinFile(CXMLParse& xml, const std::string& programFolder, const std::string& skinFile)
{
    // Whether parsing worked is read back through IsDocumentParsed.
    xml.InitXMLParse(programFolder + "/skins/" + skinFile);
    if (xml.IsDocumentParsed())
        return true;
    TheLog().WriteError("skin %s: %s", xml.GetFilePath().c_str(), xml.GetParseError().c_str());
    return false;
}

std::string SkinRoot(CXMLParse& xml, const std::string& programFolder)
{
    // A missing folder attribute leaves the path ending in "/skins/".
    return programFolder + "/skins/" + Attribute(xml, "//skins/skin", "folder");
}

std::string PictureFolder(CXMLParse& xml, const std::string& programFolder, const std::string& groupPath)
{
    return SkinRoot(xml, programFolder) + "/" + Attribute(xml, groupPath, "folder");
}

std::string Attribute(CXMLParse& xml, const std::string& path, const std::string& name)
{
    std::string value;
    xml.GetElementAttribute(path, name, value);
    return value;
}

int Number(CXMLParse& xml, const std::string& path, const std::string& name)
{
    int value = 0;
    xml.GetElementAttribute(path, name, value);
    return value;
}

std::string Child(const std::string& path, const char* child, int nId)
{
    // E.g. Child("//skins/g", "bitmap", 3) gives //skins/g/bitmap[@id="3"].
    return path + "/" + child + "[@id=\"" + std::to_string(nId) + "\"]";
}

void LoadButtonBar(CXMLParse& xml, const std::string& path, const std::string& skinRoot, CCoolButtonBar& bar,
                   bool bReload)
{
    // Ends in a slash so that each strip's file name can be appended directly.
    const std::string folder = skinRoot + "/" + Attribute(xml, path, "folder") + "/";
    CCoolButtonBar::StripPaths strips;
    static const char* const kStripNames[] = {"normal", "highlighted", "clicked", "disabled"};
    // The four strips are read in the order normal, highlighted, clicked, disabled.
    for (size_t i = 0; i < strips.size(); ++i)
        strips[i] = folder + Attribute(xml, path, kStripNames[i]);
    // Checked before the buttons are read, so that a huge count reads nothing.
    const int nCount = Number(xml, path, "button_count");
    if (!bar.AcceptsButtonCount(nCount, path))
        return;
    std::vector<CxRect> rects;
    std::vector<std::string> tips;
    for (int i = 0; i < nCount; ++i) {
        const std::string button = Child(path, "button", i);
        const int x = Number(xml, button, "x"), y = Number(xml, button, "y");
        // Right and bottom are origin plus size, e.g. x 10 and width 40 give right 50; missing
        // attributes read as 0 and give an empty rectangle.
        rects.push_back({x, y, x + Number(xml, button, "width"), y + Number(xml, button, "height")});
        tips.push_back(TranslateDictionary(Attribute(xml, button, "tips")));
    }
    // The same data goes to OnBitmapChanged for a reload and to Init otherwise.
    if (bReload)
        bar.OnBitmapChanged(rects, strips, tips);
    else
        bar.Init(rects, strips, tips);
}

} // namespace ui::skin
