/*
 * Opens a path through the shell only when it names an existing folder or regular file. An empty
 * path, or any filesystem error while checking, gives false and opens nothing.
 */
#include "burnview/view_shell.h"

#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

bool OpenIf(IViewShell& shell, const std::string& strPath,
            bool (*isKind)(const std::filesystem::path&, std::error_code&))
{
    std::error_code error;
    if (strPath.empty() || !isKind(strPath, error))
        return false;
    return shell.OpenUrl(QUrl::fromLocalFile(QString::fromStdString(strPath)));
}

} // namespace

bool OpenExistingFolder(IViewShell& shell, const std::string& strFolder)
{
    return OpenIf(shell, strFolder, std::filesystem::is_directory);
}

bool OpenExistingFile(IViewShell& shell, const std::string& strFile)
{
    return OpenIf(shell, strFile, std::filesystem::is_regular_file);
}
