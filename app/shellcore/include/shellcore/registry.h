// The program's one way to its settings: a short-lived object that opens one key of the key store,
// reads or writes a handful of typed values and goes away at the end of the caller's scope
// (CXKRegistrySP). Relative paths live under "Software\<application>" of the root; string lists are
// kept as a binary value in the class library's archive form (shellcore/string_archive.h).
//
// Every operation returns 1 on success and 0 on failure, never throws, and leaves the error, the type
// and the size of the value it touched in the last result.
#pragma once

#include "core/settings_store.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class CXKRegistry {
public:
    // Root HKEY_LOCAL_MACHINE when bAdmin is set, else HKEY_CURRENT_USER. A read-only object opens
    // keys for reading and refuses CreateKey, DeleteKey and every Write.
    CXKRegistry(int bAdmin, int bReadOnly, int nReserved, int bAbsolutePath);
    virtual ~CXKRegistry() = default;
    CXKRegistry(const CXKRegistry&) = delete;
    CXKRegistry& operator=(const CXKRegistry&) = delete;

    // The names relative paths are made with; the program's are the empty key and "Lumivane".
    static void SetApplicationNames(std::string_view strRegistryKey, std::string_view strAppName);
    // The full path of a relative one: one trailing backslash dropped, then, unless the path is
    // absolute, "Software\[<registry key>\]<application>\" put before it.
    static std::string MakeFullPath(std::string_view path, bool bAbsolute);

    // Each path operation first closes the key that is open.
    int OpenKey(std::string_view path);
    int CreateKey(std::string_view path);
    void CloseKey();
    int VerifyKey(std::string_view path);
    int VerifyValue(std::string_view name);
    // Deletes the key with everything below it, under the root chosen by bAdmin.
    int DeleteKey(std::string_view path, int bAdmin);
    int DeleteValue(std::string_view name);
    // Append the names of the open key's subkeys or values.
    int EnumSubKeys(std::vector<std::string>& names);
    int EnumValues(std::vector<std::string>& names);

    int Write(std::string_view name, uint32_t dwValue);
    int Write(std::string_view name, int32_t nValue);
    int Write(std::string_view name, std::string_view text); // REG_SZ with its NUL
    int Write(std::string_view name, const std::vector<std::string>& strings);
    int Write(std::string_view name, std::span<const uint8_t> bytes); // REG_BINARY as given

    // 32-bit values take the first four bytes of a value of any type (fewer are zero-extended); a
    // longer value fails. Texts end at the first NUL; a missing text reads as empty and fails. A list
    // is emptied first and a damaged one fails.
    int Read(std::string_view name, uint32_t& dwValue);
    int Read(std::string_view name, int32_t& nValue);
    int Read(std::string_view name, std::string& text);
    int Read(std::string_view name, std::vector<std::string>& strings);
    int Read(std::string_view name, std::vector<uint8_t>& bytes);
    // On failure the default is stored into the output.
    int Read(std::string_view name, uint32_t& dwValue, uint32_t dwDefault);
    int Read(std::string_view name, int32_t& nValue, int32_t nDefault);
    int Read(std::string_view name, std::string& text, std::string_view def);

    // The last result.
    std::error_code GetLastError() const { return m_lastError; }
    SettingsType GetLastType() const { return m_lastType; }
    size_t GetLastSize() const { return m_lastSize; }
    // The relative path given to the open key; empty while the root is the current key.
    const std::string& GetPath() const { return m_strPath; }
    bool IsKeyOpen() const { return m_bOpen; }

private:
    int Result(std::error_code error, SettingsType type = SettingsType::Binary, size_t size = 0);
    int RefuseReadOnly();
    int WriteValue(std::string_view name, const SettingsValue& value);
    int ReadValue(std::string_view name, SettingsValue& value);

    std::error_code m_lastError;
    SettingsType m_lastType = SettingsType::Binary;
    size_t m_lastSize = 0;
    CKeyStore m_store;
    bool m_bOpen = false;
    std::string m_strFullPath; // of the open key
    const int m_bAdmin;
    std::string m_strPath;
    const int m_bReadOnly;
    const int m_nReserved;
    const int m_bAbsolutePath;
};

// Scoped holder: the registry object it creates lives until the holder goes.
class CXKRegistrySP {
public:
    // The object, created on the first call only; later calls return it whatever their arguments.
    CXKRegistry* Create(int bAdmin, int bReadOnly);
    CXKRegistry* operator->() const { return m_pRegistry.get(); }

    int m_nReserved = 0;
    int m_bAbsolutePath = 0; // set before Create for a key outside the program's own

private:
    std::unique_ptr<CXKRegistry> m_pRegistry;
};
