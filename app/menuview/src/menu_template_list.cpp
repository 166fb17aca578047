/*
 * Loads the DVD menu template descriptions from XML files into records, finds the template folders
 * named in the registry, and puts the default template into the shared g_DVDMenu. Each XML file
 * gives one MenuTemplateRecord: a name and description cut to their limits, plus a preview path
 * built from the file's folder and the XML contents, with the preview picture loaded at read time.
 * g_MenuTemplateList owns the records, and SelectDefaultMenuTemplate searches it. The records stay
 * valid until FreeMenuTemplateList clears the list.
 */
#include "menuview/menu_template_list.h"

#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"

#include "orbelle/dvd_menu.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <cctype>

CDVDMenu g_DVDMenu;
std::vector<std::unique_ptr<MenuTemplateRecord>> g_MenuTemplateList;

namespace {

// The keys that name template folders, tried in this order under each root.
constexpr const char* kTemplateKeys[] = {
    "Software\\Brevanta\\Common\\DVDMenuTemplate",
    "Software\\Halvern\\Common Files\\DVDMenuTemplate",
};
// Number of numbered path values read. The names run from DVDMenuTemplatePath8 down to
// DVDMenuTemplatePath1.
constexpr int kTemplatePathValues = 8;

// Cuts at a UTF-8 character boundary so that a cut name never ends in half a character.
std::string CutText(std::string text, size_t nMax)
{
    if (text.size() <= nMax)
        return text;
    size_t n = nMax;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls on a lead byte. For
    // example, with nMax 5 and a two-byte character at bytes 4 and 5, text[5] is a continuation
    // byte, so n becomes 4 and "abcd" is kept. text[nMax] is always in range here because the size
    // is greater than nMax.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.resize(n);
    return text;
}

// Wraps the out-parameter call so the element text can be used inline.
std::string ElementText(CXMLParse& xml, const char* path)
{
    std::string text;
    xml.GetElementText(path, text);
    return text;
}

} // namespace

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    // The four-iterator std::equal returns false for strings of different lengths. Each byte is
    // cast to unsigned char before std::tolower, which keeps tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string TemplateFileName(const std::string& strPath)
{
    // Either separator counts, so "a/b\c.xml" gives "c.xml". A path with no separator comes back
    // whole.
    const size_t slash = strPath.find_last_of("/\\");
    return slash == std::string::npos ? strPath : strPath.substr(slash + 1);
}

std::string TemplateFolder(const std::string& strXmlPath)
{
    const size_t slash = strXmlPath.find_last_of("/\\");
    // A bare file name with no separator gives an empty folder.
    return slash == std::string::npos ? std::string() : strXmlPath.substr(0, slash);
}

std::unique_ptr<MenuTemplateRecord> ReadMenuTemplateRecord(const std::string& strXmlPath)
{
    CXMLParse xml;
    // A file the parser does not accept (any result but 1) gives no record at all.
    if (xml.InitXMLParse(strXmlPath) != 1)
        return nullptr;
    auto record = std::make_unique<MenuTemplateRecord>();
    record->szXmlPath = strXmlPath;
    record->szMenuName = CutText(ElementText(xml, "//menu"), MenuTemplateRecord::kMaxMenuName);
    record->szDescription = CutText(ElementText(xml, "//description"), MenuTemplateRecord::kMaxDescription);
    std::string strFolder;
    xml.GetElementAttribute("//menu", "folder", strFolder);
    // The preview is found at <folder of the XML>/<menu folder attribute>/<preview_image text>.
    // For example, "/t/menu.xml" with folder "Blue" and image "p.jpg" gives "/t/Blue/p.jpg".
    record->szPreviewPath = TemplateFolder(strXmlPath) + "/" + strFolder + "/" + ElementText(xml, "//preview_image");
    record->pPreviewImage = std::make_unique<CxImage>();
    // The load result is not checked, so the record is returned even without a picture. The list
    // box checks IsValid before drawing it.
    record->pPreviewImage->Load(record->szPreviewPath.c_str());
    return record;
}

std::vector<std::string> ReadTemplateFolderValues(int bAdmin)
{
    CXKRegistry registry(bAdmin, 1, 0, 1);
    // any_of stops at the first key that opens, so the second key is tried only when the first
    // fails. The registry object then reads its values from that open key. If neither key opens,
    // the result is an empty list.
    const bool bOpen = std::any_of(std::begin(kTemplateKeys), std::end(kTemplateKeys),
                                   [&](const char* key) { return registry.OpenKey(key) == 1; });
    std::vector<std::string> folders;
    if (!bOpen)
        return folders;
    // Folders come out in the order value 8 to value 1. Values that fail to read or are empty are
    // skipped.
    for (int n = kTemplatePathValues; n >= 1; --n) {
        std::string strFolder;
        if (registry.Read("DVDMenuTemplatePath" + std::to_string(n), strFolder) == 1 && !strFolder.empty())
            folders.push_back(strFolder);
    }
    return folders;
}

int SelectDefaultMenuTemplate()
{
    // Only the file name is compared, without case, against the default name, and the first record
    // that matches wins. The base path is set before ChangeTemplate. When nothing matches,
    // g_DVDMenu is left as it was and 0 is returned.
    const std::string strDefault = GetDefaultMenuTemplateName();
    for (const auto& record : g_MenuTemplateList) {
        if (EqualsNoCase(TemplateFileName(record->szXmlPath), strDefault)) {
            g_DVDMenu.SetBasePath(TemplateFolder(record->szXmlPath));
            g_DVDMenu.ChangeTemplate(record->szXmlPath);
            return 1;
        }
    }
    return 0;
}

int FreeMenuTemplateList()
{
    // Destroys each record and its preview picture. List box items that point at these records
    // hold only raw addresses.
    g_MenuTemplateList.clear();
    return 1;
}
