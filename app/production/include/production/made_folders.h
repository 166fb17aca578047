// The folders a job makes on its way to where it writes, noted before they are made, so that a job that
// was refused or did not finish can take away those it left empty: it leaves nothing behind but its log
// and what it finished.
#pragma once

#include <filesystem>
#include <vector>

class CMadeFolders {
public:
    // Notes the folders of the path that are not there yet.
    void Note(const std::filesystem::path& folder);
    // Removes the noted folders that are empty now, each before the one it lies in; a folder that holds
    // anything stays, and so do those it lies in.
    void RemoveEmpty() const;

private:
    std::vector<std::filesystem::path> m_folders; // each below the one before it
};
