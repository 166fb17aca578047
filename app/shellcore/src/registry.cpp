/*
 * Wraps a key store as a registry-style handle: a CXKRegistry opens one key under the current-user
 * or local-machine root and reads or writes typed values in it. Relative paths are placed under
 * Software, an optional registry key and the application name, which SetApplicationNames sets for
 * the whole process. Value access needs a successful OpenKey or CreateKey first. Most operations
 * record their error, value type and size through Result and return 1 or 0. The typed Read and
 * Write overloads convert to and from SettingsValue, and CXKRegistrySP creates one handle lazily
 * and keeps it.
 */
#include "shellcore/registry.h"

#include "shellcore/string_archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Empty means no extra level between Software and the application name.
std::string g_strRegistryKey;
std::string g_strAppName = "Lumivane";

SettingsRoot RootOf(int bAdmin)
{
    return bAdmin ? SettingsRoot::LocalMachine : SettingsRoot::CurrentUser;
}

} // namespace

// Each flag is normalized to 0 or 1, and the store is rooted by bAdmin for the handle's whole
// life.
CXKRegistry::CXKRegistry(int bAdmin, int bReadOnly, int nReserved, int bAbsolutePath)
    : m_store(RootOf(bAdmin)), m_bAdmin(bAdmin ? 1 : 0), m_bReadOnly(bReadOnly ? 1 : 0), m_nReserved(nReserved),
      m_bAbsolutePath(bAbsolutePath ? 1 : 0)
{}

void CXKRegistry::SetApplicationNames(std::string_view strRegistryKey, std::string_view strAppName)
{
    g_strRegistryKey = strRegistryKey;
    g_strAppName = strAppName;
}

// One trailing backslash is dropped. For example, "Recorder\\" with registry key "K" and app name
// "Lumivane" gives "Software\\K\\Lumivane\\Recorder", or "Software\\Lumivane\\Recorder" when the
// key is empty.
std::string CXKRegistry::MakeFullPath(std::string_view path, bool bAbsolute)
{
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    if (bAbsolute)
        return std::string(path);
    std::string full = "Software\\";
    if (!g_strRegistryKey.empty())
        full += g_strRegistryKey + "\\";
    return full + g_strAppName + "\\" + std::string(path);
}

int CXKRegistry::Result(std::error_code error, SettingsType type, size_t size)
{
    m_lastError = error;
    m_lastType = type;
    m_lastSize = size;
    // Returns 1 only when error is empty, so callers can return Result directly as their success
    // flag.
    return error ? 0 : 1;
}

int CXKRegistry::RefuseReadOnly()
{
    return Result(std::make_error_code(std::errc::permission_denied));
}

int CXKRegistry::OpenKey(std::string_view path)
{
    // Closing first means a failed open leaves the handle closed rather than still on the previous
    // key.
    CloseKey();
    const std::string full = MakeFullPath(path, m_bAbsolutePath);
    if (!m_store.KeyExists(full))
        return Result(std::make_error_code(std::errc::no_such_file_or_directory));
    m_bOpen = true;
    m_strFullPath = full;
    // m_strPath keeps the path as given, including any trailing backslash, while m_strFullPath
    // holds the resolved key used for values.
    m_strPath = path;
    return Result({});
}

int CXKRegistry::CreateKey(std::string_view path)
{
    if (m_bReadOnly)
        return RefuseReadOnly();
    CloseKey();
    const std::string full = MakeFullPath(path, m_bAbsolutePath);
    if (const std::error_code error = m_store.CreateKey(full))
        return Result(error);
    m_bOpen = true;
    m_strFullPath = full;
    m_strPath = path;
    return Result({});
}

void CXKRegistry::CloseKey()
{
    m_bOpen = false;
    m_strFullPath.clear();
    m_strPath.clear();
}

// This also closes any open key and records no result, unlike OpenKey.
int CXKRegistry::VerifyKey(std::string_view path)
{
    CloseKey();
    return m_store.KeyExists(MakeFullPath(path, m_bAbsolutePath)) ? 1 : 0;
}

int CXKRegistry::VerifyValue(std::string_view name)
{
    // Presence is tested by reading the whole value, so it needs an open key and records the
    // value's type and size.
    SettingsValue value;
    return ReadValue(name, value);
}

int CXKRegistry::DeleteKey(std::string_view path, int bAdmin)
{
    if (m_bReadOnly)
        return RefuseReadOnly();
    CloseKey();
    // The key is deleted through a separate store rooted by this call's bAdmin, not by the
    // handle's root, though the path still follows the handle's absolute flag.
    CKeyStore store(RootOf(bAdmin));
    return Result(store.DeleteKey(MakeFullPath(path, m_bAbsolutePath)));
}

int CXKRegistry::DeleteValue(std::string_view name)
{
    if (!m_bOpen)
        return Result(std::make_error_code(std::errc::bad_file_descriptor));
    return Result(m_store.DeleteValue(m_strFullPath, name));
}

int CXKRegistry::EnumSubKeys(std::vector<std::string>& names)
{
    // Names are appended to the vector, not replacing it, so success is judged by growth: an empty
    // key yields 0.
    const size_t before = names.size();
    if (m_store.EnumSubKeys(m_strFullPath, names))
        return 1; // as the registry's enumeration: a failure other than "no more items" is not told apart
    return names.size() > before ? 1 : 0;
}

int CXKRegistry::EnumValues(std::vector<std::string>& names)
{
    const size_t before = names.size();
    // Unlike EnumSubKeys, an error from the store yields 0 here.
    if (m_store.EnumValues(m_strFullPath, names))
        return 0;
    return names.size() > before ? 1 : 0;
}

int CXKRegistry::WriteValue(std::string_view name, const SettingsValue& value)
{
    // The read-only check comes before the open check, so a read-only handle always reports
    // permission_denied.
    if (m_bReadOnly)
        return RefuseReadOnly();
    if (!m_bOpen)
        return Result(std::make_error_code(std::errc::bad_file_descriptor));
    return Result(m_store.WriteValue(m_strFullPath, name, value), value.type, value.data.size());
}

int CXKRegistry::ReadValue(std::string_view name, SettingsValue& value)
{
    if (!m_bOpen)
        return Result(std::make_error_code(std::errc::bad_file_descriptor));
    const std::error_code error = m_store.ReadValue(m_strFullPath, name, value);
    return error ? Result(error) : Result({}, value.type, value.data.size());
}

int CXKRegistry::Write(std::string_view name, uint32_t dwValue)
{
    return WriteValue(name, SettingsValue::Dword(dwValue));
}

int CXKRegistry::Write(std::string_view name, int32_t nValue)
{
    return WriteValue(name, SettingsValue::Dword(static_cast<uint32_t>(nValue)));
}

int CXKRegistry::Write(std::string_view name, std::string_view text)
{
    SettingsValue value = SettingsValue::Sz(text);
    // A terminating zero is stored, so "abc" takes 4 bytes; Read(text) stops at the first zero.
    value.data.push_back(0);
    return WriteValue(name, value);
}

int CXKRegistry::Write(std::string_view name, const std::vector<std::string>& strings)
{
    // Lists are kept as Binary in the StoreStringArray layout; reading one back requires the
    // Binary type.
    return WriteValue(name, SettingsValue::Binary(StoreStringArray(strings)));
}

int CXKRegistry::Write(std::string_view name, std::span<const uint8_t> bytes)
{
    return WriteValue(name, SettingsValue::Binary(bytes));
}

int CXKRegistry::Read(std::string_view name, uint32_t& dwValue)
{
    SettingsValue value;
    if (!ReadValue(name, value))
        return 0;
    // Data longer than 4 bytes fails with value_too_large and leaves dwValue unchanged; the
    // value's type is not checked.
    if (value.data.size() > sizeof(dwValue))
        return Result(std::make_error_code(std::errc::value_too_large), value.type, value.data.size());
    uint8_t bytes[4] = {};
    std::memcpy(bytes, value.data.data(), value.data.size());
    // Shorter data is zero-extended little-endian: the bytes 0x34 0x12 give 0x1234, and empty data
    // gives 0.
    dwValue = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return 1;
}

int CXKRegistry::Read(std::string_view name, int32_t& nValue)
{
    uint32_t dwValue = 0;
    if (!Read(name, dwValue))
        return 0;
    // The bit pattern is reinterpreted, so a stored 0xFFFFFFFF reads as -1.
    nValue = static_cast<int32_t>(dwValue);
    return 1;
}

int CXKRegistry::Read(std::string_view name, std::string& text)
{
    SettingsValue value;
    // Clearing first means any failure returns an empty string.
    text.clear();
    if (!ReadValue(name, value))
        return 0;
    const auto end = std::find(value.data.begin(), value.data.end(), uint8_t{0});
    text.assign(value.data.begin(), end);
    return 1;
}

int CXKRegistry::Read(std::string_view name, std::vector<std::string>& strings)
{
    SettingsValue value;
    strings.clear();
    if (!ReadValue(name, value))
        return 0;
    if (value.type != SettingsType::Binary || !LoadStringArray(value.data, strings))
        return Result(std::make_error_code(std::errc::illegal_byte_sequence), value.type, value.data.size());
    return 1;
}

int CXKRegistry::Read(std::string_view name, std::vector<uint8_t>& bytes)
{
    SettingsValue value;
    if (!ReadValue(name, value))
        return 0;
    // Unlike the string overloads, a failed read leaves bytes as they were.
    bytes = std::move(value.data);
    return 1;
}

int CXKRegistry::Read(std::string_view name, uint32_t& dwValue, uint32_t dwDefault)
{
    // These overloads return 0 whenever the default was used, whether because the key is not open,
    // the value is missing or it is too large.
    if (Read(name, dwValue))
        return 1;
    dwValue = dwDefault;
    return 0;
}

int CXKRegistry::Read(std::string_view name, int32_t& nValue, int32_t nDefault)
{
    if (Read(name, nValue))
        return 1;
    nValue = nDefault;
    return 0;
}

int CXKRegistry::Read(std::string_view name, std::string& text, std::string_view def)
{
    if (Read(name, text))
        return 1;
    text = def;
    return 0;
}

CXKRegistry* CXKRegistrySP::Create(int bAdmin, int bReadOnly)
{
    // Only the first call builds the handle; later calls ignore bAdmin and bReadOnly and return
    // the existing one.
    if (!m_pRegistry)
        m_pRegistry = std::make_unique<CXKRegistry>(bAdmin, bReadOnly, m_nReserved, m_bAbsolutePath);
    return m_pRegistry.get();
}
