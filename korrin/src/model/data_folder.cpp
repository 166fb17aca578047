/*
 * Locates data folders under the program folder, matching the name without case when the exact
 * name is not a folder. Loads every theme XML file in the theme folder into the project in sorted
 * order.
 */
#include "korrin/data_folder.h"

#include "korrin/album_theme.h"
#include "korrin/dvd_project.h"

#include "core/nocase.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

std::string FindDataFolder(const std::string& strProgramFolder, const std::string& strName)
{
    const fs::path exact = fs::path(strProgramFolder) / strName;
    std::error_code error;
    if (fs::is_directory(exact, error))
        return exact.string();
    for (fs::directory_iterator it(strProgramFolder, error), end; !error && it != end; it.increment(error))
        if (EqualNoCase(it->path().filename().string(), strName) && it->is_directory(error))
            return it->path().string();
    // With no match the exact path is still returned, so callers get a path to build on.
    return exact.string();
}

int LoadAlbumThemes(CDVDProject& project, const std::string& strProgramFolder)
{
    project.ResetThemeList();
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(FindDataFolder(strProgramFolder, "theme"), error), end; !error && it != end;
         it.increment(error))
        if (EqualNoCase(it->path().extension().string(), ".xml") && it->is_regular_file(error))
            files.push_back(it->path());
    // Sorting makes the theme order independent of the order the directory lists its files in.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto pTheme = std::make_unique<_ALBUM_THEME>();
        CAlbumEffect::ParseAlbumTheme(file.string(), *pTheme, strProgramFolder);
        project.AddThemeToList(std::move(pTheme));
    }
    // Counts the files handed to ParseAlbumTheme; its result is not checked.
    return int(files.size());
}
