/*
 * Mounts a size-limited tmpfs over a folder inside a mount namespace that belongs to this process,
 * so mounts made by a test stay out of the machine's namespace. The constructor enters that
 * namespace and then mounts. SetReadOnly remounts with the size given at construction. The
 * destructor detaches the mount lazily.
 */
#include "testsupport/private_mount.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>

namespace testsupport {

namespace {

[[noreturn]] void Throw(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void EnterPrivateNamespace()
{
    // Static, so unshare runs at most once per process; later PrivateMounts are made inside the
    // namespace that was entered first.
    static bool bEntered = false;
    if (bEntered)
        return;
    if (unshare(CLONE_NEWNS) != 0)
        Throw("a mount namespace of the test's own cannot be had (needs root and one thread)");
    // Mounts made here must not reach the machine's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        Throw("the mount namespace cannot be made private");
    bEntered = true;
}

} // namespace

PrivateMount::PrivateMount(const std::filesystem::path& folder, uint64_t bytes) : m_folder(folder), m_bytes(bytes)
{
    EnterPrivateNamespace();
    // mode=0755 sets the mode of the tmpfs root, which is the mounted folder itself.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        Throw("a tmpfs cannot be mounted on " + folder.string());
}

PrivateMount::~PrivateMount()
{
    // MNT_DETACH unmounts even while files on the tmpfs are still open. The result is not checked.
    umount2(m_folder.c_str(), MNT_DETACH);
}

void PrivateMount::SetReadOnly(bool bReadOnly)
{
    // The size from construction goes into the remount options again, next to the nosuid and nodev
    // flags.
    const std::string options = "size=" + std::to_string(m_bytes);
    if (mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV | (bReadOnly ? MS_RDONLY : 0),
              options.c_str()) != 0)
        Throw("the tmpfs on " + m_folder.string() + " cannot be remounted");
}

} // namespace testsupport
