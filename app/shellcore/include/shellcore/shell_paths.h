// The program's own files and the space of the disk the temporary files go to.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

class CDVDProject;

// The temporary base folder of the current project, else the settings' own.
std::string GetCurrentTempFilePathBase();

// "music/default.mp3" in the program folder: the default background music of albums and menus.
std::string GetDefaultMusicPath();

// "Images/blank.jpg" in the project's temporary base folder, made (black, 1024 x 768) when missing.
// Failures to make it are logged; the path is returned either way. Without a project, the current
// project's.
std::string GetBlankImagePath(const CDVDProject& project);
std::string GetBlankImagePath();

// Total bytes and bytes free to us of the file system that holds the path; either pointer may be
// null. FALSE for an empty path or one that cannot be examined.
int GetDiskSpace(const std::string& strPath, uint64_t* pTotal, uint64_t* pFree);

// Removes the old project temporary folders of a temporary base folder: the folders directly in
// "<base>/Temp" named by a local-time stamp YYMMDDhhmmss that is a real date and time. Links are
// removed as links, never followed. Every folder is tried; the first failure is returned (all are
// logged).
std::error_code CleanTempProjectFolders(const std::string& strBase);

// Whether a name is a project temporary folder's stamp: twelve digits YYMMDDhhmmss of a real date
// and time.
bool IsProjectTempFolderName(std::string_view name);
