// Where the video-file and Blu-ray outputs go, and opening that folder for the user.
#pragma once

#include <string>

class CDVDProject;
class IViewShell;

// "Bluray_Folder" in the project's temporary folder for the Blu-ray output; otherwise the profile
// manager's output path and the active group's folder name below it. Ends with a separator.
std::string GetOutputFolderPath(CDVDProject& project);
// Creates that folder and opens it; false when it could not be opened.
bool OpenOutputFolder(CDVDProject& project, IViewShell& shell);
