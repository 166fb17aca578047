// The settings store that stands in for the registry. Each root is one text file in the configuration
// folder (GetConfigFolder), holding keys by path ("Software\Lumivane\General"; '\' and '/' both
// separate) with typed values. Key and value names compare without regard to ASCII case and keep the
// spelling they were created with.
//
// Every operation reads the file under a lock, and every change rewrites it whole (temporary file,
// fsync, rename) under the same lock, so that two processes never lose each other's writes and a
// crash leaves the old file or the new one. A file that cannot be understood is renamed aside
// ("<file>.damaged-<time>", and logged), never overwritten, and the root then reads as empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

enum class SettingsRoot { CurrentUser, LocalMachine };

// The registry's type numbers.
enum class SettingsType : uint32_t { Sz = 1, Binary = 3, Dword = 4 };

struct SettingsValue {
    SettingsType type = SettingsType::Binary;
    // The bytes as written: a DWORD is 4 bytes, little-endian; a text holds exactly the characters it
    // was given (with a terminating NUL only when the writer included one).
    std::vector<uint8_t> data;

    static SettingsValue Dword(uint32_t value);
    static SettingsValue Sz(std::string_view text);
    static SettingsValue Binary(std::span<const uint8_t> bytes);

    bool operator==(const SettingsValue&) const = default;
};

// Limits of what is stored; longer names, deeper keys or larger values are refused with
// invalid_argument (and make a file that holds them damaged).
constexpr size_t kSettingsMaxKeyNameLength = 255;
constexpr size_t kSettingsMaxValueNameLength = 16383;
constexpr size_t kSettingsMaxKeyDepth = 512;
constexpr size_t kSettingsMaxValueSize = 16 << 20;

// Errors are std::errc values: no_such_file_or_directory for a missing key or value,
// invalid_argument for a name or value outside the limits, others from the file system.
class CKeyStore {
public:
    // The store of one root; the configuration folder is looked up now.
    explicit CKeyStore(SettingsRoot root);

    // The file that holds the root.
    const std::filesystem::path& GetPath() const { return m_path; }

    // Creates the key and its missing parents; an existing key is no error.
    std::error_code CreateKey(std::string_view key);
    // The empty path is the root itself, which always exists.
    bool KeyExists(std::string_view key) const;
    // Deletes the key with all its subkeys and values. The root cannot be deleted.
    std::error_code DeleteKey(std::string_view key);
    // Appends the names of the key's subkeys or values, in the order they were created.
    std::error_code EnumSubKeys(std::string_view key, std::vector<std::string>& names) const;
    std::error_code EnumValues(std::string_view key, std::vector<std::string>& names) const;

    std::error_code ReadValue(std::string_view key, std::string_view name, SettingsValue& value) const;
    // Writes into an existing key (a missing key is no_such_file_or_directory, as in the registry).
    // A DWORD must be 4 bytes.
    std::error_code WriteValue(std::string_view key, std::string_view name, const SettingsValue& value);
    std::error_code DeleteValue(std::string_view key, std::string_view name);

private:
    std::filesystem::path m_path;
    SettingsRoot m_root;
};
