// The catalogue of the disc-menu templates installed on the machine: one record per template file,
// found once by the choose-menu page and kept for the whole run, and the global disc menu that the
// menu view, its preview and the production jobs work on.
#pragma once

#include "cximage/ximage.h"

#include <memory>
#include <string>
#include <vector>

class CDVDMenu;
class CPageMenu;

// The one disc menu of the program, alive before main() and after it.
extern CDVDMenu g_DVDMenu;

struct MenuTemplateRecord {
    // Longer texts of a template file are cut to these many bytes (at a character boundary).
    static constexpr size_t kMaxMenuName = 99;
    static constexpr size_t kMaxDescription = 1023;

    std::string szXmlPath;                  // the template file
    std::string szPreviewPath;              // <template folder>/<"folder" attribute>/<"//preview_image">
    std::string szMenuName;                 // "//menu"
    std::string szDescription;              // "//description"
    std::unique_ptr<CxImage> pPreviewImage; // empty when the picture cannot be read
};

// The records in the order they were found.
extern std::vector<std::unique_ptr<MenuTemplateRecord>> g_MenuTemplateList;

// Reads a template file's record; null when the reader could not be asked to load it. A file that is
// no usable document still gives a record, with empty fields.
std::unique_ptr<MenuTemplateRecord> ReadMenuTemplateRecord(const std::string& strXmlPath);

// The folders the key store names for templates under one root (the machine's with bAdmin), values
// "DVDMenuTemplatePath8" down to "1" of the first of the two template keys that opens; missing and
// empty values are left out.
std::vector<std::string> ReadTemplateFolderValues(int bAdmin);

// Finds the templates for the page: the folders of the user's root, then of the machine's, then the
// program's "template" folder; the first file of a name wins. -1 without a page, else 0.
int DiscoverMenuTemplates(CPageMenu* pPage);

// Makes the catalogue's default template the one of g_DVDMenu: 1 when it is listed, else 0 and nothing
// changes.
int SelectDefaultMenuTemplate();

// Frees every record and empties the catalogue; 1.
int FreeMenuTemplateList();

// File name and extension of a path, either separator.
std::string TemplateFileName(const std::string& strPath);
// The folder of a template file without a trailing separator: what g_DVDMenu takes as its base.
std::string TemplateFolder(const std::string& strXmlPath);
bool EqualsNoCase(const std::string& a, const std::string& b);
