/*
 * Two command-line listings that build a program control off screen and print what it collects.
 * One prints the font box's entries, the other the folders a check folder tree gathers from one
 * checked root. Each returns a process exit status.
 */
#include "lists.h"

#include "ui/check_folder_tree.h"
#include "ui/font_combo_box.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int ListFonts()
{
    CFontComboBox box;
    box.FillFontList();
    for (int i = 0; i < box.count(); ++i)
        std::printf("%s\n", qPrintable(box.itemText(i)));
    return 0;
}

int ListCheckedFolders(const QString& folder)
{
    const std::string path = folder.toStdString();
    std::error_code error;
    // The error_code overload does not throw. A missing path and a failed check both print the
    // message and return 1.
    if (!std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "lvui: %s is not a folder\n", path.c_str());
        return 1;
    }
    CCheckFolderTreeCtrl tree;
    // The root is added, made current and then checked, so the collection starts from it.
    tree.setCurrentItem(tree.AddFolder(nullptr, folder, path));
    tree.CheckSelected();
    std::vector<std::string> folders;
    tree.GetCheckedFiles(folders, nullptr);
    for (const std::string& found : folders)
        std::printf("%s\n", found.c_str());
    return 0;
}
