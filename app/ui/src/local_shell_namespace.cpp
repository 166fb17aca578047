/*
 * Supplies the shell folder tree from the local file system: a desktop with the home, documents
 * and computer entries, a computer entry that lists the mounted volumes, and plain folders below
 * them. Folder items record whether they have subfolders so a tree can show an expander without
 * listing them first. ParsePath turns an absolute path into the chain of parsing names from the
 * computer entry down, using the deepest volume root that contains it. Icons come from a shared
 * system image list. VolumeSerial tells removable volumes apart by their file system id. One
 * namespace object is shared by all callers.
 */
#include "ui/shell_namespace.h"

#include "ui/system_image_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool HasSubFolders(const QString& path)
{
    // Hidden folders count too. The answer comes from the first entry alone, without listing the
    // rest.
    QDirIterator it(path, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return it.hasNext();
}

ShellItem FolderItem(const QFileInfo& info)
{
    ShellItem item;
    item.strParsingName = info.absoluteFilePath().toStdString();
    item.strDisplayName = info.fileName().toStdString();
    item.bFileSystem = true;
    item.bShortcut = info.isSymLink();
    item.bHasSubFolders = HasSubFolders(info.absoluteFilePath());
    return item;
}

// The mounted volumes that hold files, the root folder first.
std::vector<QStorageInfo> Volumes()
{
    // Besides the root, only ready volumes backed by a "/dev/" device are kept, which leaves out
    // pseudo file systems.
    std::vector<QStorageInfo> volumes{QStorageInfo::root()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.isRoot() && volume.device().startsWith("/dev/"))
            volumes.push_back(volume);
    return volumes;
}

// Whether the disk under a block device ("/dev/sdb1") says it is removable.
bool IsRemovable(const QByteArray& device)
{
    // The device's last path part names its node under /sys/class/block. A device with no such
    // node counts as not removable.
    const fs::path name = fs::path(device.toStdString()).filename();
    std::error_code error;
    fs::path block = fs::canonical(fs::path("/sys/class/block") / name, error);
    if (error)
        return false;
    // A partition's flag is its disk's, one folder up.
    for (int level = 0; level < 2; ++level, block = block.parent_path()) {
        std::ifstream flag(block / "removable");
        int nRemovable = 0;
        if (flag >> nRemovable)
            return nRemovable == 1;
    }
    return false;
}

class LocalNamespace : public IShellNamespace {
public:
    ShellItem Desktop() const override
    {
        // The desktop always reports subfolders, without checking the disk.
        ShellItem desktop;
        desktop.strParsingName = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
        desktop.strDisplayName = "Desktop";
        desktop.bFileSystem = true;
        desktop.bHasSubFolders = true;
        return desktop;
    }

    std::vector<ShellItem> EnumDesktop() const override
    {
        ShellItem computer;
        computer.strParsingName = kComputerParsingName;
        computer.strDisplayName = "Computer";
        computer.bHasSubFolders = true;
        const UserFolders user = GetUserFolders();
        // The fixed entries come first, in this order, and the desktop's own folders follow. An
        // unreadable desktop folder adds nothing.
        std::vector<ShellItem> items{user.home, user.documents, computer};
        if (auto folders = EnumFolders(Desktop().strParsingName))
            items.insert(items.end(), folders->begin(), folders->end());
        return items;
    }

    std::optional<std::vector<ShellItem>> EnumFolders(const std::string& strParsingName) const override
    {
        std::vector<ShellItem> items;
        // The computer entry lists volumes, naming the root "File System" and the others by their
        // display name.
        if (strParsingName == kComputerParsingName) {
            for (const QStorageInfo& volume : Volumes()) {
                ShellItem item = FolderItem(QFileInfo(volume.rootPath()));
                item.strDisplayName = volume.isRoot() ? "File System" : volume.displayName().toStdString();
                items.push_back(item);
            }
            return items;
        }
        const QString path = QString::fromStdString(strParsingName);
        const QFileInfo info(path);
        // A path that is not a readable folder gives nullopt, which is distinct from a readable
        // folder with no subfolders.
        if (!info.isDir() || !info.isReadable())
            return std::nullopt;
        const QDir dir(path);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
            items.push_back(FolderItem(info));
        return items;
    }

    std::vector<std::string> ParsePath(const std::string& strPath) const override
    {
        // "C:\\" is accepted as a name for the root. Other paths are normalised, and any path that
        // is relative or not an existing folder gives an empty chain.
        fs::path path = strPath == "C:\\" ? fs::path("/") : fs::path(strPath).lexically_normal();
        std::error_code error;
        if (!path.is_absolute() || !fs::is_directory(path, error))
            return {};
        if (path.has_relative_path() && !path.has_filename())
            path = path.parent_path(); // "/a/b/" names "/a/b"
        // The volume of the longest root that holds the path.
        fs::path root("/");
        // The root with the most path parts wins. For "/media/usb/photos" with volumes at "/" and
        // "/media/usb", the second root has 3 parts against 1, so it is chosen.
        for (const QStorageInfo& volume : Volumes()) {
            const fs::path candidate = volume.rootPath().toStdString();
            const auto [end, unused] = std::mismatch(candidate.begin(), candidate.end(), path.begin(), path.end());
            if (end == candidate.end() &&
                std::distance(candidate.begin(), candidate.end()) > std::distance(root.begin(), root.end()))
                root = candidate;
        }
        std::vector<std::string> chain{kComputerParsingName, root.string()};
        fs::path current = root;
        // Each part after the root extends the chain, so the example above gives the computer
        // entry, "/media/usb" and "/media/usb/photos".
        for (auto it = std::next(path.begin(), std::distance(root.begin(), root.end())); it != path.end(); ++it)
            chain.push_back((current /= *it).string());
        return chain;
    }

    int IconIndex(const ShellItem& item, bool bOpen) const override
    {
        const QFileIconProvider provider;
        // The computer and network entries get their own icons. Every other item is drawn as a
        // folder, open or closed as asked.
        if (item.strParsingName == kComputerParsingName)
            return ui::SystemImageIndex("computer", provider.icon(QFileIconProvider::Computer));
        if (item.strParsingName == kNetworkParsingName)
            return ui::SystemImageIndex("network", provider.icon(QFileIconProvider::Network));
        const QIcon folder = provider.icon(QFileIconProvider::Folder);
        if (bOpen)
            return ui::SystemImageIndex("folder-open", QIcon::fromTheme("folder-open", folder));
        return ui::SystemImageIndex("folder", folder);
    }

    int32_t VolumeSerial(const std::string& strRoot) const override
    {
        const QStorageInfo volume(QString::fromStdString(strRoot));
        struct statvfs info {};
        if (!volume.isValid() || !volume.isReady() || statvfs(strRoot.c_str(), &info) != 0)
            return -1;
        // Gives -1 for a volume that cannot be read, the file system id for a removable disk, and
        // 1 for any fixed disk. All fixed disks therefore share one value.
        return IsRemovable(volume.device()) ? static_cast<int32_t>(info.f_fsid) : 1;
    }
};

} // namespace

UserFolders GetUserFolders()
{
    const auto folder = [](QStandardPaths::StandardLocation location) {
        // The path is cleaned first so that the item's parsing name has no trailing slash or
        // doubled separators.
        return FolderItem(QFileInfo(QDir::cleanPath(QStandardPaths::writableLocation(location))));
    };
    return {folder(QStandardPaths::HomeLocation), folder(QStandardPaths::DocumentsLocation)};
}

std::shared_ptr<const IShellNamespace> LocalShellNamespace()
{
    // Built once on first use, then the same object is handed out on every call.
    static const auto local = std::make_shared<const LocalNamespace>();
    return local;
}
