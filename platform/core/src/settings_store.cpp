#include "core/settings_store.h"

#include "core/atomic_file.h"
#include "core/files.h"
#include "core/log.h"
#include "core/unique_fd.h"
#include "last_error.h"
#include "settings_tree.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file far larger than any we write is not read into memory; it is put aside like a damaged one.
constexpr off_t kMaxFileSize = 64 << 20;

// The not-found error returned when a key or value named by the caller is absent from the loaded
// tree.
std::error_code Missing()
{
    return std::make_error_code(std::errc::no_such_file_or_directory);
}

// Passed as the title of the file's header comment; ParseSettings skips '#' lines, so it is never
// read back.
const char* RootName(SettingsRoot root)
{
    return root == SettingsRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Each root has its own file, and so its own lock file, in the same folder.
const char* RootFileName(SettingsRoot root)
{
    return root == SettingsRoot::CurrentUser ? "current_user.settings" : "local_machine.settings";
}

// Takes the root's lock (a separate file, since the settings file itself is replaced by rename).
std::error_code Lock(const fs::path& file, UniqueFd& lock)
{
    // O_CLOEXEC keeps an exec'd child from inheriting the descriptor and, with it, the flock lock.
    const int fd = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return LastErrno();
    // The caller's UniqueFd owns the descriptor from here, so it is closed on the flock failure
    // path too, and the lock lasts as long as that UniqueFd.
    lock.Reset(fd);
    // Blocks until no other holder remains, retrying when a signal interrupts the wait.
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return LastErrno();
    return {};
}

std::error_code ReadWholeFile(const fs::path& file, std::string& text, bool& bTooLarge)
{
    bTooLarge = false;
    // O_NONBLOCK keeps the open from hanging if a FIFO sits at the path; the S_ISREG check below
    // then refuses it.
    const UniqueFd fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        return LastErrno();
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0)
        return LastErrno();
    // A non-regular file is an error that Load passes on as is; it is not put aside.
    if (!S_ISREG(st.st_mode))
        return std::make_error_code(std::errc::invalid_argument);
    // Success with no text: Load sees the flag, skips parsing and puts the file aside.
    if (st.st_size > kMaxFileSize) {
        bTooLarge = true;
        return {};
    }
    // Sized from fstat; if the file shrinks meanwhile, read hits end of file early and the text is
    // cut to what was read, and any growth past this size is not read.
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = read(fd.Get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return LastErrno();
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    text.resize(done);
    return {};
}

// Renames a damaged file to "<file>.damaged-<UTC time>[-N]" without replacing anything. When that
// fails the file stays where it is and the error is returned, so that nothing is written over it.
std::error_code PutAside(const fs::path& file, size_t nBadLine)
{
    // The stamp is "%Y%m%d-%H%M%S", 15 characters, well inside the 32-byte buffer.
    const time_t now = time(nullptr);
    tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    // Tries base, base-2 … base-999; only EEXIST moves on to the next name, and any other rename
    // error stops at once.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE makes the existence check and the rename one step, so an earlier aside
        // file is never overwritten.
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            TheLog().WriteError("Settings file %s is damaged (line %zu); kept as %s, settings start empty",
                                file.c_str(), nBadLine, aside.c_str());
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    // Read before logging so errno still holds the last rename failure; after 999 taken names that
    // is EEXIST.
    const std::error_code error = LastErrno();
    TheLog().WriteError("Settings file %s is damaged and could not be put aside: %s", file.c_str(),
                        error.message().c_str());
    return error;
}

// Reads the root under the lock. A missing file is an empty root; a damaged one is put aside and
// reads as empty.
std::error_code Load(const fs::path& file, SettingsKey& root)
{
    // Cleared first, so every return leaves either the parsed tree or an empty one.
    root = SettingsKey{};
    std::string text;
    bool bTooLarge = false;
    if (std::error_code error = ReadWholeFile(file, text, bTooLarge))
        return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
    size_t nBadLine = 0;
    if (!bTooLarge && ParseSettings(text, root, nBadLine))
        return {};
    // ParseSettings may have filled part of the tree before failing, so it is dropped rather than
    // used or saved.
    root = SettingsKey{};
    // On success the caller goes on with the empty root, so Modify writes a fresh file; on failure
    // the call stops and the damaged file is not written over.
    return PutAside(file, nBadLine);
}

// Settings are the user's own: the file is private.
std::error_code Save(const fs::path& file, const SettingsKey& root, std::string_view title)
{
    // Rewrites the whole file from the tree on every change, with mode 0600.
    return WriteFileAtomically(file, FormatSettings(root, title), 0600);
}

// The folder is made private on creation, as settings are the user's own.
std::error_code CreateFolder(const fs::path& folder)
{
    // Parents are made by CreateAllDirectories; only the last folder gets 0700, and one that
    // already exists is accepted with its mode unchanged.
    if (std::error_code error = CreateAllDirectories(folder.parent_path()))
        return error;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return LastErrno();
    return {};
}

// Runs look on the root as stored. Without a settings folder nothing is created or locked.
template <class Look>
std::error_code Inspect(const fs::path& file, Look look)
{
    SettingsKey root;
    UniqueFd lock;
    // Without the folder, look runs on an empty root, so reading a store never written gives
    // not-found results rather than a file error.
    if (fs::is_directory(file.parent_path())) {
        if (std::error_code error = Lock(file, lock))
            return error;
        if (std::error_code error = Load(file, root))
            return error;
    }
    // The const cast makes look bind to the const overloads; the lock is released only after look
    // returns.
    return look(static_cast<const SettingsKey&>(root));
}

// Runs change on the root under the lock and stores the result when change succeeds.
template <class Change>
std::error_code Modify(const fs::path& file, std::string_view title, Change change)
{
    // Made before locking because the lock file lives in this folder.
    if (std::error_code error = CreateFolder(file.parent_path()))
        return error;
    UniqueFd lock;
    SettingsKey root;
    if (std::error_code error = Lock(file, lock))
        return error;
    if (std::error_code error = Load(file, root))
        return error;
    // A failing change leaves the file as it was; nothing is saved.
    if (std::error_code error = change(root))
        return error;
    return Save(file, root, title);
}

// Templated so a const root yields const keys; an empty parts list returns the root itself.
template <class Key>
Key* FindKey(Key& root, const std::vector<std::string>& parts)
{
    Key* key = &root;
    for (const std::string& part : parts)
        if (!(key = key->FindSubKey(part)))
            return nullptr;
    return key;
}

// Splits the path and runs look on the key when it exists.
template <class Look>
std::error_code InspectKey(const fs::path& file, std::string_view path, Look look)
{
    std::vector<std::string> parts;
    if (std::error_code error = SplitKeyPath(path, parts))
        return error;
    // An empty path addresses the root, which always exists.
    return Inspect(file, [&](const SettingsKey& root) {
        const SettingsKey* key = FindKey(root, parts);
        return key ? look(*key) : Missing();
    });
}

template <class Change>
std::error_code ModifyKey(const fs::path& file, std::string_view title, std::string_view path, Change change)
{
    std::vector<std::string> parts;
    if (std::error_code error = SplitKeyPath(path, parts))
        return error;
    // When the key is absent nothing is saved, though the folder and lock file may already have
    // been made.
    return Modify(file, title, [&](SettingsKey& root) {
        SettingsKey* key = FindKey(root, parts);
        return key ? change(*key) : Missing();
    });
}

} // namespace

// Little-endian: 0x0000002a becomes {2a, 00, 00, 00}.
SettingsValue SettingsValue::Dword(uint32_t value)
{
    return {SettingsType::Dword,
            {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
             static_cast<uint8_t>(value >> 24)}};
}

// The text's bytes only, with no terminating zero.
SettingsValue SettingsValue::Sz(std::string_view text)
{
    return {SettingsType::Sz, std::vector<uint8_t>(text.begin(), text.end())};
}

SettingsValue SettingsValue::Binary(std::span<const uint8_t> bytes)
{
    return {SettingsType::Binary, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

CKeyStore::CKeyStore(SettingsRoot root) : m_path(GetConfigFolder() / RootFileName(root)), m_root(root) {}

// Creates each missing level and keeps existing ones; the file is saved even when nothing was
// added.
std::error_code CKeyStore::CreateKey(std::string_view path)
{
    std::vector<std::string> parts;
    if (std::error_code error = SplitKeyPath(path, parts))
        return error;
    return Modify(m_path, RootName(m_root), [&](SettingsKey& root) {
        SettingsKey* key = &root;
        for (const std::string& part : parts)
            key = &key->FindOrAddSubKey(part);
        return std::error_code();
    });
}

bool CKeyStore::KeyExists(std::string_view path) const
{
    // Any error, including a bad path or a failed lock or read, reads as false.
    return !InspectKey(m_path, path, [](const SettingsKey&) { return std::error_code(); });
}

std::error_code CKeyStore::DeleteKey(std::string_view path)
{
    std::vector<std::string> parts;
    if (std::error_code error = SplitKeyPath(path, parts))
        return error;
    // An empty path, such as "" or "/", would name the root, which cannot be deleted.
    if (parts.empty())
        return std::make_error_code(std::errc::invalid_argument);
    const std::string name = parts.back();
    parts.pop_back();
    return Modify(m_path, RootName(m_root), [&](SettingsKey& root) {
        SettingsKey* parent = FindKey(root, parts);
        // Erasing the subkey removes its whole subtree and all its values.
        return parent && parent->EraseSubKey(name) ? std::error_code() : Missing();
    });
}

std::error_code CKeyStore::EnumSubKeys(std::string_view path, std::vector<std::string>& names) const
{
    return InspectKey(m_path, path, [&](const SettingsKey& key) {
        // Appends to names without clearing it, in stored order.
        for (const SettingsKey& subkey : key.subkeys)
            names.push_back(subkey.name);
        return std::error_code();
    });
}

std::error_code CKeyStore::EnumValues(std::string_view path, std::vector<std::string>& names) const
{
    return InspectKey(m_path, path, [&](const SettingsKey& key) {
        // Appends to names without clearing it, in stored order.
        for (const auto& value : key.values)
            names.push_back(value.first);
        return std::error_code();
    });
}

std::error_code CKeyStore::ReadValue(std::string_view path, std::string_view name, SettingsValue& value) const
{
    return InspectKey(m_path, path, [&](const SettingsKey& key) {
        const SettingsValue* found = key.FindValue(name);
        if (!found)
            return Missing();
        // value is only assigned when the value is found.
        value = *found;
        return std::error_code();
    });
}

std::error_code CKeyStore::WriteValue(std::string_view path, std::string_view name, const SettingsValue& value)
{
    // Checked before the folder, lock or file is touched, so a bad value changes nothing on disk.
    if (std::error_code error = CheckValue(name, value))
        return error;
    return ModifyKey(m_path, RootName(m_root), path, [&](SettingsKey& key) {
        key.SetValue(name, value);
        return std::error_code();
    });
}

std::error_code CKeyStore::DeleteValue(std::string_view path, std::string_view name)
{
    return ModifyKey(m_path, RootName(m_root), path,
                     [&](SettingsKey& key) { return key.EraseValue(name) ? std::error_code() : Missing(); });
}
