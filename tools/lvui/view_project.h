// The project file a view is asked to show. The model opens a file it cannot read as an empty
// project, as the program must; a view would then show that empty project as if it were the file.
#pragma once

#include <string>

class CDVDProject;

// Reads the file into the project; throws std::runtime_error naming the file and why when it is not
// a project that can be read.
void OpenViewProject(CDVDProject& project, const std::string& strPath);

// The same refusal after another reader (the album editor) opened the file into the project and
// answered bOpened.
void RefuseUnreadableProject(const CDVDProject& project, bool bOpened, const std::string& strPath);

// The view's project made the program's project (the model's global one, which the windows read)
// while the scope lives. The model takes no null for "none": at the end the place goes back to the
// program's own project, which lives as long as lvui, so that it never names a project that is gone.
class CurrentProjectScope {
public:
    explicit CurrentProjectScope(CDVDProject& project);
    ~CurrentProjectScope();
    CurrentProjectScope(const CurrentProjectScope&) = delete;
    CurrentProjectScope& operator=(const CurrentProjectScope&) = delete;
};
