#include "production/made_folders.h"

#include <unistd.h>

namespace fs = std::filesystem;

// Records the folders along a path that do not exist yet, outermost first. RemoveEmpty later
// removes them innermost first, and only those that are empty by then.
void CMadeFolders::Note(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> missing;
    for (fs::path path = fs::absolute(folder, ec).lexically_normal(); !ec && path.has_relative_path();
         path = path.parent_path()) {
        if (path.filename().empty())
            continue; // a trailing separator
        // The walk stops at the first part that exists in any form, a link included; if absolute()
        // fails, nothing is noted.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found)
            break;
        ec.clear();
        missing.push_back(path);
    }
    // Reversed, so m_folders runs from the outermost folder to the innermost.
    m_folders.insert(m_folders.end(), missing.rbegin(), missing.rend());
}

void CMadeFolders::RemoveEmpty() const
{
    // rmdir takes only an empty folder, and never a link.
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
        rmdir(it->c_str());
}
