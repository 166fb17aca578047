#include "shellcore/settings_object.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFirstStringBuffer = 128;

} // namespace

bool CSettingsStore::ExchangeString(std::string_view name, std::string& text, bool bSave)
{
    if (bSave) {
        uint32_t nSize = static_cast<uint32_t>(text.size());
        return ExchangeRawString(name, text.data(), nSize, true);
    }
    std::string buffer(kFirstStringBuffer, '\0');
    uint32_t nSize = kFirstStringBuffer;
    bool bRead = ExchangeRawString(name, buffer.data(), nSize, false);
    if (!bRead && nSize != 0) {
        buffer.assign(nSize, '\0');
        bRead = ExchangeRawString(name, buffer.data(), nSize, false);
    }
    if (!bRead)
        return false;
    buffer.resize(std::min<size_t>(nSize, buffer.size()));
    text.assign(buffer.c_str());
    return true;
}

bool CSettingsStore::ExchangeObject(std::string_view name, CSettingsObject& object, bool bSave)
{
    const std::unique_ptr<CSettingsStore> pChild = CreateChild(name);
    return pChild && (bSave ? object.Save(*pChild) : object.Load(*pChild));
}

CRegSettingsStore::CRegSettingsStore(SettingsRoot root, std::string_view strParentKey, std::string_view strName)
    : m_root(root), m_store(root)
{
    m_strKey = std::string(strParentKey);
    if (!m_strKey.empty())
        m_strKey += '\\';
    m_strKey += strName.substr(0, kMaxKeyName - 1);
}

std::unique_ptr<CSettingsStore> CRegSettingsStore::CreateChild(std::string_view name)
{
    return std::make_unique<CRegSettingsStore>(m_root, m_strKey, name);
}

bool CRegSettingsStore::BeginSave()
{
    m_bOpen = !m_store.CreateKey(m_strKey);
    return m_bOpen;
}

bool CRegSettingsStore::EndSave()
{
    m_bOpen = false;
    return true;
}

bool CRegSettingsStore::BeginLoad()
{
    m_bOpen = m_store.KeyExists(m_strKey);
    return m_bOpen;
}

bool CRegSettingsStore::EndLoad()
{
    m_bOpen = false;
    return true;
}

bool CRegSettingsStore::Write(std::string_view name, const SettingsValue& value)
{
    return m_bOpen && !m_store.WriteValue(m_strKey, name, value);
}

bool CRegSettingsStore::Read(std::string_view name, SettingsValue& value)
{
    return m_bOpen && !m_store.ReadValue(m_strKey, name, value);
}

bool CRegSettingsStore::ExchangeRawString(std::string_view name, char* pBuffer, uint32_t& nSize, bool bSave)
{
    if (bSave)
        return Write(name, SettingsValue::Sz(std::string_view(pBuffer, nSize)));
    SettingsValue value;
    if (!Read(name, value)) {
        nSize = 0;
        return false;
    }
    const uint32_t nNeeded = static_cast<uint32_t>(value.data.size());
    if (nNeeded > nSize) {
        nSize = nNeeded; // too small: the caller may offer this much
        return false;
    }
    std::copy(value.data.begin(), value.data.end(), pBuffer);
    nSize = nNeeded;
    return true;
}

bool CRegSettingsStore::ExchangeBinary(std::string_view name, std::vector<uint8_t>& bytes, bool bSave)
{
    if (bSave)
        return Write(name, SettingsValue::Binary(bytes));
    SettingsValue value;
    if (!Read(name, value))
        return false;
    bytes = std::move(value.data);
    return true;
}

bool CRegSettingsStore::ExchangeDword(std::string_view name, uint32_t& dwValue, bool bSave)
{
    if (bSave)
        return Write(name, SettingsValue::Dword(dwValue));
    SettingsValue value;
    if (!Read(name, value) || value.data.size() != sizeof(dwValue))
        return false;
    std::memcpy(&dwValue, value.data.data(), sizeof(dwValue)); // little-endian like the store
    return true;
}

bool CRegSettingsStore::ExchangeInt(std::string_view name, int32_t& nValue, bool bSave)
{
    uint32_t dwValue = static_cast<uint32_t>(nValue);
    if (!ExchangeDword(name, dwValue, bSave))
        return false;
    nValue = static_cast<int32_t>(dwValue);
    return true;
}

bool CRegSettingsStore::ExchangeBool(std::string_view name, bool& bValue, bool bSave)
{
    uint32_t dwValue = bValue ? 1 : 0;
    if (!ExchangeDword(name, dwValue, bSave))
        return false;
    bValue = dwValue != 0;
    return true;
}

bool CSettingsObject::Load(CSettingsStore& store)
{
    return Transfer(store, false);
}

bool CSettingsObject::Save(CSettingsStore& store)
{
    return Transfer(store, true);
}

bool CSettingsObject::Transfer(CSettingsStore& store, bool bSave)
{
    const bool bBegun = bSave ? store.BeginSave() : store.BeginLoad();
    if (bSave)
        OnBeginSave(bBegun);
    else
        OnBeginLoad(bBegun);
    bool bResult = bBegun && Exchange(store.IsTolerant(), store, bSave, false);
    bResult = (bSave ? store.EndSave() : store.EndLoad()) && bResult;
    if (bSave)
        OnEndSave(bResult);
    else
        OnEndLoad(bResult);
    return bResult;
}

bool CLanguageSettings::Exchange(bool bTolerant, CSettingsStore& store, bool bSave, bool bReset)
{
    const CLanguageSettings defaults;
    if (bReset) {
        *this = defaults;
        return true;
    }
    bool bResult = true;
    // A value that fails: an intolerant store stops; a tolerant one takes the default while loading
    // and reports the failure while saving, writing the rest.
    auto exchanged = [&](bool bOk, auto& member, const auto& def) {
        if (bOk)
            return true;
        if (!bTolerant)
            return false;
        if (bSave)
            bResult = false;
        else
            member = def;
        return true;
    };
    if (!exchanged(store.ExchangeString("language", m_strLanguage, bSave), m_strLanguage, defaults.m_strLanguage))
        return false;
    if (!exchanged(store.ExchangeString("LangIniFile", m_strLangIniFile, bSave), m_strLangIniFile,
                   defaults.m_strLangIniFile))
        return false;
    if (!exchanged(store.ExchangeInt("LanguageAuto", m_bLanguageAuto, bSave), m_bLanguageAuto,
                   defaults.m_bLanguageAuto))
        return false;
    return bResult;
}

CRegSettingsStore CLanguageSettings::MakeStore()
{
    return CRegSettingsStore(SettingsRoot::CurrentUser, "", "Software\\Lumivane");
}

CLanguageSettings& GetLanguageSettings()
{
    static CLanguageSettings settings;
    return settings;
}
