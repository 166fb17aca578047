// The data folders beside the program ("theme", "title", "Credit", ...). Their names are written in
// more than one case ("Credit" and "credit"), and names are case-sensitive here, so one folder ships
// and look-ups find it whatever the case of the name asked for.
#pragma once

#include <string>

class CDVDProject;

// strProgramFolder/strName when that exists, else the folder of strProgramFolder whose name equals
// strName without regard to case, else strProgramFolder/strName.
std::string FindDataFolder(const std::string& strProgramFolder, const std::string& strName);

// Reads every theme file "theme/*.xml" of the program folder, in name order, into the project's theme
// list (emptied first); returns how many were read.
int LoadAlbumThemes(CDVDProject& project, const std::string& strProgramFolder);
