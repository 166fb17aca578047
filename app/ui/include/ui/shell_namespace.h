// The folder namespace the shell folder tree shows: the desktop at the root, holding "Computer" (the
// root folder and every mounted volume) and the desktop folder's own folders, and every folder below.
// Items are known by their parsing name: a path, or "::" and a class id in braces for a virtual folder.
// The tree asks through this interface, so that tests give it a namespace of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kComputerParsingName[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
inline constexpr char kNetworkParsingName[] = "::{208D2C60-3AEA-1069-A2D7-08002B30309D}";
inline constexpr char kRecycleBinParsingName[] = "::{645FF040-5081-101B-9F08-00AA002F954E}";

struct ShellItem {
    std::string strParsingName;
    std::string strDisplayName;
    bool bHasSubFolders = false;
    bool bFileSystem = false;
    bool bShared = false;
    bool bShortcut = false;
};

class IShellNamespace {
public:
    virtual ~IShellNamespace() = default;

    // The root; its parsing name is the desktop folder's path.
    virtual ShellItem Desktop() const = 0;
    // What the desktop holds, in the namespace's order.
    virtual std::vector<ShellItem> EnumDesktop() const = 0;
    // The folders inside a folder, in the namespace's order; nullopt when it cannot be read.
    virtual std::optional<std::vector<ShellItem>> EnumFolders(const std::string& strParsingName) const = 0;
    // The parsing names from a child of the desktop down to the path's own item; empty when the path
    // names nothing. "C:\" stands for the root folder.
    virtual std::vector<std::string> ParsePath(const std::string& strPath) const = 0;
    // The item's small icon (or its open icon) in the system image list (ui/system_image_list.h).
    virtual int IconIndex(const ShellItem& item, bool bOpen) const = 0;
    // The serial number of a removable volume, 1 for any other, -1 when its volume cannot be read.
    virtual int32_t VolumeSerial(const std::string& strRoot) const = 0;
};

// The user's own folders, which every folder tree shows at the top of the desktop, before the computer:
// the home folder and the documents folder, named by their last component.
struct UserFolders {
    ShellItem home;
    ShellItem documents;
};
UserFolders GetUserFolders();

// The desktop of this machine: the user's folders, "Computer" with the mounted file systems below it, then
// the XDG desktop folder's own folders; no network or recycle bin; hidden folders (names starting with
// ".") included.
std::shared_ptr<const IShellNamespace> LocalShellNamespace();
