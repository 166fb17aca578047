// A settings object describes its values once, in Exchange; a store reads them into it or writes them
// from it. The program keeps one such object, the user's language choice (CLanguageSettings), in the
// key store through CRegSettingsStore.
#pragma once

#include "core/settings_store.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSettingsObject;

class CSettingsStore {
public:
    virtual ~CSettingsStore() = default;

    virtual std::unique_ptr<CSettingsStore> CreateChild(std::string_view name) = 0;
    // Whether an object may go on after one value failed.
    virtual bool IsTolerant() const = 0;
    virtual bool BeginSave() { return true; }
    virtual bool EndSave() { return true; }
    virtual bool BeginLoad() { return true; }
    virtual bool EndLoad() { return true; }

    // One form for both directions: with bSave the member is written, else read into; a failed read
    // leaves the member as it was.
    //
    // Texts are written without a terminating NUL. Reading offers 128 characters first and, when the
    // value needs more, exactly what it needs; the text ends at the first NUL or the value's end.
    bool ExchangeString(std::string_view name, std::string& text, bool bSave);
    // A nested object, kept in a child store of that name.
    bool ExchangeObject(std::string_view name, CSettingsObject& object, bool bSave);
    // nSize: the characters to write, or the buffer's size to read into; after a read, what the value
    // needed (0 after a failure other than a buffer too small).
    virtual bool ExchangeRawString(std::string_view name, char* pBuffer, uint32_t& nSize, bool bSave) = 0;
    virtual bool ExchangeBinary(std::string_view name, std::vector<uint8_t>& bytes, bool bSave) = 0;
    virtual bool ExchangeDword(std::string_view name, uint32_t& dwValue, bool bSave) = 0;
    virtual bool ExchangeInt(std::string_view name, int32_t& nValue, bool bSave) = 0;
    virtual bool ExchangeBool(std::string_view name, bool& bValue, bool bSave) = 0;
    virtual bool ExchangeDouble(std::string_view name, double& dValue, bool bSave) = 0;
    // Kept as a double unless the store has a form of its own.
    virtual bool ExchangeFloat(std::string_view name, float& fValue, bool bSave);

    // Narrow members are widened into ExchangeDword (unsigned) or ExchangeInt (signed) and cut back to
    // their own width after a read.
    bool ExchangeUByte(std::string_view name, uint8_t& nValue, bool bSave);
    bool ExchangeChar(std::string_view name, int8_t& nValue, bool bSave);
    bool ExchangeUShort(std::string_view name, uint16_t& nValue, bool bSave);
    bool ExchangeShort(std::string_view name, int16_t& nValue, bool bSave);
    bool ExchangeULong(std::string_view name, uint32_t& nValue, bool bSave);
    bool ExchangeLong(std::string_view name, int32_t& nValue, bool bSave);

    // A list lives in a child store of its name holding its "Count"; a list of objects keeps element i
    // in the list's child "i", a list of plain values keeps it in the list's value ItemName(i). One list
    // is open at a time. Begin returns the open list (to exchange plain values in), or null when the
    // count is -1, "Count" cannot be exchanged or a list is already open; a refused list is closed
    // again and the caller's count keeps its value.
    CSettingsStore* BeginList(std::string_view name, int32_t& nCount, bool bSave);
    CSettingsStore* BeginValueList(std::string_view name, int32_t& nCount, bool bSave);
    bool ExchangeListItem(int nIndex, CSettingsObject& object, bool bSave);
    static std::string ItemName(int nIndex);
    // Ends and drops the open list; the result is the list store's end.
    bool EndList(bool bSave);
    bool EndValueList(bool bSave);

private:
    std::unique_ptr<CSettingsStore> m_pList;
};

// A store over one key of the key store: `name` below the parent key (a path from the root).
class CRegSettingsStore : public CSettingsStore {
public:
    static constexpr size_t kMaxKeyName = 260;

    CRegSettingsStore(SettingsRoot root, std::string_view strParentKey, std::string_view strName);

    std::unique_ptr<CSettingsStore> CreateChild(std::string_view name) override;
    bool IsTolerant() const override { return true; }
    bool BeginSave() override;
    bool EndSave() override;
    bool BeginLoad() override;
    bool EndLoad() override;

    bool ExchangeRawString(std::string_view name, char* pBuffer, uint32_t& nSize, bool bSave) override;
    bool ExchangeBinary(std::string_view name, std::vector<uint8_t>& bytes, bool bSave) override;
    bool ExchangeDword(std::string_view name, uint32_t& dwValue, bool bSave) override;
    bool ExchangeInt(std::string_view name, int32_t& nValue, bool bSave) override;
    bool ExchangeBool(std::string_view name, bool& bValue, bool bSave) override;
    // Both keep their bytes as a binary value: 8 for a double, 4 for a float.
    bool ExchangeDouble(std::string_view name, double& dValue, bool bSave) override;
    bool ExchangeFloat(std::string_view name, float& fValue, bool bSave) override;

    const std::string& GetKeyPath() const { return m_strKey; }

private:
    bool Write(std::string_view name, const SettingsValue& value);
    bool Read(std::string_view name, SettingsValue& value);
    // A binary value of exactly sizeof(T) bytes.
    template <typename T>
    bool ExchangeBytes(std::string_view name, T& value, bool bSave);

    SettingsRoot m_root;
    CKeyStore m_store;
    std::string m_strKey; // parent + "\" + name (name cut to kMaxKeyName - 1 bytes)
    bool m_bOpen = false;
};

class CSettingsObject {
public:
    virtual ~CSettingsObject() = default;

    virtual void OnBeginSave(bool) {}
    virtual void OnEndSave(bool) {}
    virtual void OnBeginLoad(bool) {}
    virtual void OnEndLoad(bool) {}
    // With bReset the members take their defaults and the store is not touched.
    virtual bool Exchange(bool bTolerant, CSettingsStore& store, bool bSave, bool bReset) = 0;

    bool Load(CSettingsStore& store);
    bool Save(CSettingsStore& store);

private:
    // Begin, the hooks, the exchange and the end, in one direction.
    bool Transfer(CSettingsStore& store, bool bSave);
};

// The user's language choice, kept directly in "Software\Lumivane".
class CLanguageSettings : public CSettingsObject {
public:
    static constexpr const char* kDefaultLanguage = "auto";
    static constexpr const char* kDefaultLangIniFile = "lang_eng.ini";

    bool Exchange(bool bTolerant, CSettingsStore& store, bool bSave, bool bReset) override;

    // The store the program keeps it in.
    static CRegSettingsStore MakeStore();

    std::string m_strLanguage = kDefaultLanguage;       // "language": the older language commands' name
    std::string m_strLangIniFile = kDefaultLangIniFile; // "LangIniFile": a file in the "Lang" folder
    int32_t m_bLanguageAuto = 0;                        // "LanguageAuto": chosen from the system's language
};

// The process-wide language choice.
CLanguageSettings& GetLanguageSettings();
