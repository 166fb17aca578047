/*
 * Works out the folder where outputs are written and opens it in the shell, creating it first.
 */
#include "burnview/output_folder.h"

#include "burnview/view_shell.h"

#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"

namespace {

void AppendSeparator(std::string& strPath)
{
    // An empty path also gains a separator, so an empty output path becomes "/".
    if (strPath.empty() || (strPath.back() != '/' && strPath.back() != '\\'))
        strPath += '/';
}

} // namespace

std::string GetOutputFolderPath(CDVDProject& project)
{
    // Blu-ray output goes under the project's temporary path, not the profile manager's output
    // path.
    if (CDVDProject::GetEmOutputType() == _EmOutputType::BluRay)
        return project.Get_strTempFilePath() + "/Bluray_Folder/";
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    std::string strPath = manager.Get_strOutputPath();
    AppendSeparator(strPath);
    // With an active profile group, "D:\\out" and folder "MP4" give "D:\\out/MP4/". Without one,
    // the path ends at "D:\\out/".
    if (CAVOutputProfileGroup* pGroup = manager.Get_pActiveProfileGroup()) {
        strPath += pGroup->Get_strGroupFolderName();
        AppendSeparator(strPath);
    }
    return strPath;
}

bool OpenOutputFolder(CDVDProject& project, IViewShell& shell)
{
    const std::string strFolder = GetOutputFolderPath(project);
    // The folder is created before it is opened, so the first open works even before anything has
    // been written there.
    CDVDProject::CreateAllDirectories(strFolder);
    return OpenExistingFolder(shell, strFolder);
}
