// Writes the total and free space of the project's temporary folder to the log when it is made
// ("Enter:") and when it ends ("Exit:"), around an output job.
#pragma once

#include <string>

class CDVDProject;

// The log line: "<prefix> Hard Disk Space: Total:<MB>MB, Free:<MB>MB in <folder>", megabytes with
// thousands separators; 0 MB each when the space cannot be read.
std::string DiskSpaceLogLine(const char* pszPrefix, const std::string& folder);

class CDiskSpaceLogScope {
public:
    explicit CDiskSpaceLogScope(CDVDProject& project);
    ~CDiskSpaceLogScope();
    CDiskSpaceLogScope(const CDiskSpaceLogScope&) = delete;
    CDiskSpaceLogScope& operator=(const CDiskSpaceLogScope&) = delete;

private:
    CDVDProject& m_project;
};
