/*
 * Splits a path into directory, bare name and extension, and answers questions about the file it
 * names. Its MIME type and description come from Qt's MIME database, and existence from
 * std::filesystem. Its icon index comes from the program's system image list.
 */
#include "ui/file_item_path.h"

#include "ui/system_image_list.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

#include <system_error>

namespace {

QMimeType MimeTypeOf(const std::string& path)
{
    return QMimeDatabase().mimeTypeForFile(QString::fromStdString(path));
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

CFileItemPath::CFileItemPath(std::string strPath) : m_strPath(std::move(strPath))
{
    Split();
}

CFileItemPath::CFileItemPath(const std::filesystem::directory_entry& finder)
    : m_strPath(finder.path().string()), m_finder(finder)
{
    Split();
}

// Both '/' and '\\' end the directory, which keeps its trailing separator; the extension keeps its
// dot. For example, "a/b.tar.gz" gives "a/", "b.tar" and ".gz", and ".bashrc" gives an empty name
// with extension ".bashrc".
void CFileItemPath::Split()
{
    size_t nNameStart = 0;
    for (size_t i = 0; i < m_strPath.size(); ++i)
        if (IsSeparator(m_strPath[i]))
            nNameStart = i + 1;
    m_strDir = m_strPath.substr(0, nNameStart);
    const std::string name = m_strPath.substr(nNameStart);
    const size_t nDot = name.rfind('.');
    m_strFileName = nDot == std::string::npos ? name : name.substr(0, nDot);
    m_strExt = nDot == std::string::npos ? std::string() : name.substr(nDot);
}

std::string CFileItemPath::GetTypeName() const
{
    return MimeTypeOf(m_strPath).comment().toStdString();
}

std::string CFileItemPath::GetMimeType() const
{
    return MimeTypeOf(m_strPath).name().toStdString();
}

bool CFileItemPath::Exists() const
{
    // The root is special-cased because the next test rejects any path ending in a separator.
    if (m_strPath == "/")
        return true;
    if (m_strPath.empty() || IsSeparator(m_strPath.back()))
        return false;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as existing; a failure lands
    // in the error code instead of throwing and reports false.
    return std::filesystem::exists(std::filesystem::symlink_status(m_strPath, error));
}

int CFileItemPath::GetSysIconIndex() const
{
    const QFileInfo info(QString::fromStdString(m_strPath));
    // Directories use the key "folder" and files their MIME icon name; the key and Qt's icon both
    // go to the system image list.
    const QString key = info.isDir() ? QStringLiteral("folder") : MimeTypeOf(m_strPath).iconName();
    return ui::SystemImageIndex(key, QFileIconProvider().icon(info));
}
