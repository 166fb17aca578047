/*
 * Opens a view's project file and refuses one that cannot be read, and lets a scope swap the
 * model's global project. The scope's destructor puts back the program's project instead of
 * leaving an empty place.
 */
#include "view_project.h"

#include "korrin/dvd_project.h"
#include "shell/lumivane_app.h"

#include <stdexcept>
#include <vector>

void OpenViewProject(CDVDProject& project, const std::string& strPath)
{
    std::vector<std::string> missing;
    // missing receives the files the project lacks and is thrown away; a nonzero result means the
    // file opened.
    const bool bOpened = project.OpenFromFile(strPath, missing, false) != 0;
    RefuseUnreadableProject(project, bOpened, strPath);
}

void RefuseUnreadableProject(const CDVDProject& project, bool bOpened, const std::string& strPath)
{
    // The reader's error begins with the file's name: "path: why" or "path:line: why".
    if (project.Get_bLastOpenUnreadable())
        throw std::runtime_error("cannot read the project " + project.Get_strLastOpenError());
    // Checked after the unreadable flag, so the reader's own message takes precedence over the
    // bare path.
    if (!bOpened)
        throw std::runtime_error("cannot read the project " + strPath);
}

CurrentProjectScope::CurrentProjectScope(CDVDProject& project)
{
    CDVDProject::SetGlobalDVDProject(&project);
}

CurrentProjectScope::~CurrentProjectScope()
{
    CDVDProject::SetGlobalDVDProject(&TheAppProject());
}
