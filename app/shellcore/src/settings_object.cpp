/*
 * Provides a two-way serializer in which each Exchange call saves or loads depending on bSave.
 * CSettingsStore builds strings, child objects, lists and narrow numbers on a few primitives, and
 * CRegSettingsStore implements those primitives over a key store. In CRegSettingsStore, each store
 * is one key and each child is a subkey. CSettingsObject::Transfer brackets an object's Exchange
 * between the store's Begin and End calls and the On hooks. A list is a child store holding a
 * "Count" value and one child per item, and a store can have only one list open at a time, from
 * BeginList to EndList.
 */
#include "shellcore/settings_object.h"

#include <algorithm>
#include <cstring>

namespace {

// Most strings fit on the first attempt; a longer one costs a second read of exactly its size.
constexpr uint32_t kFirstStringBuffer = 128;

// Exchanges a member through a wider one; a failed read leaves it as it was.
template <typename Wide, typename Narrow, typename Exchange>
bool Widened(Narrow& value, Exchange exchange)
{
    Wide wide = static_cast<Wide>(value);
    if (!exchange(wide))
        return false;
    value = static_cast<Narrow>(wide);
    return true;
}

} // namespace

bool CSettingsStore::ExchangeString(std::string_view name, std::string& text, bool bSave)
{
    if (bSave) {
        uint32_t nSize = static_cast<uint32_t>(text.size());
        // No terminator is added on save, unlike CXKRegistry::Write for text.
        return ExchangeRawString(name, text.data(), nSize, true);
    }
    std::string buffer(kFirstStringBuffer, '\0');
    uint32_t nSize = kFirstStringBuffer;
    bool bRead = ExchangeRawString(name, buffer.data(), nSize, false);
    // After a failed read, a nonzero nSize means the buffer was too small and holds the needed
    // size; zero means the value could not be read. For example, a stored 300-byte value makes the
    // first call report 300, and the retry uses a 300-byte buffer.
    if (!bRead && nSize != 0) {
        buffer.assign(nSize, '\0');
        bRead = ExchangeRawString(name, buffer.data(), nSize, false);
    }
    if (!bRead)
        return false;
    buffer.resize(std::min<size_t>(nSize, buffer.size()));
    // Assigning from c_str drops a stored terminator and anything after the first zero.
    text.assign(buffer.c_str());
    return true;
}

bool CSettingsStore::ExchangeObject(std::string_view name, CSettingsObject& object, bool bSave)
{
    // The child store lives only for this call; the object's own Load or Save does the Begin and
    // End on it.
    const std::unique_ptr<CSettingsStore> pChild = CreateChild(name);
    return pChild && (bSave ? object.Save(*pChild) : object.Load(*pChild));
}

bool CSettingsStore::ExchangeFloat(std::string_view name, float& fValue, bool bSave)
{
    return Widened<double>(fValue, [&](double& d) { return ExchangeDouble(name, d, bSave); });
}

bool CSettingsStore::ExchangeUByte(std::string_view name, uint8_t& nValue, bool bSave)
{
    // Loading narrows modulo 256, so a stored 300 becomes 44.
    return Widened<uint32_t>(nValue, [&](uint32_t& dw) { return ExchangeDword(name, dw, bSave); });
}

bool CSettingsStore::ExchangeChar(std::string_view name, int8_t& nValue, bool bSave)
{
    // Loading wraps into the signed range, so a stored 200 becomes -56.
    return Widened<int32_t>(nValue, [&](int32_t& n) { return ExchangeInt(name, n, bSave); });
}

bool CSettingsStore::ExchangeUShort(std::string_view name, uint16_t& nValue, bool bSave)
{
    return Widened<uint32_t>(nValue, [&](uint32_t& dw) { return ExchangeDword(name, dw, bSave); });
}

bool CSettingsStore::ExchangeShort(std::string_view name, int16_t& nValue, bool bSave)
{
    return Widened<int32_t>(nValue, [&](int32_t& n) { return ExchangeInt(name, n, bSave); });
}

bool CSettingsStore::ExchangeULong(std::string_view name, uint32_t& nValue, bool bSave)
{
    return ExchangeDword(name, nValue, bSave);
}

bool CSettingsStore::ExchangeLong(std::string_view name, int32_t& nValue, bool bSave)
{
    return ExchangeInt(name, nValue, bSave);
}

CSettingsStore* CSettingsStore::BeginList(std::string_view name, int32_t& nCount, bool bSave)
{
    // A count of -1 cannot be saved, and a second list cannot start while one is open.
    if (m_pList || (bSave && nCount == -1))
        return nullptr;
    std::unique_ptr<CSettingsStore> pList = CreateChild(name);
    if (!pList || !(bSave ? pList->BeginSave() : pList->BeginLoad()))
        return nullptr;
    uint32_t dwCount = static_cast<uint32_t>(nCount);
    // A loaded count of 0xFFFFFFFF is refused too, and every failure after Begin ends the child
    // before returning null.
    if (!pList->ExchangeULong("Count", dwCount, bSave) || static_cast<int32_t>(dwCount) == -1) {
        if (bSave)
            pList->EndSave();
        else
            pList->EndLoad();
        return nullptr;
    }
    nCount = static_cast<int32_t>(dwCount);
    // The store keeps ownership; the returned pointer stays valid until EndList.
    m_pList = std::move(pList);
    return m_pList.get();
}

CSettingsStore* CSettingsStore::BeginValueList(std::string_view name, int32_t& nCount, bool bSave)
{
    return BeginList(name, nCount, bSave);
}

bool CSettingsStore::ExchangeListItem(int nIndex, CSettingsObject& object, bool bSave)
{
    // Items are child keys named by their decimal index, "0", "1" and so on, under the open list.
    return m_pList && m_pList->ExchangeObject(std::to_string(nIndex), object, bSave);
}

std::string CSettingsStore::ItemName(int nIndex)
{
    // For example, index 3 gives "Item.3".
    return "Item." + std::to_string(nIndex);
}

bool CSettingsStore::EndList(bool bSave)
{
    if (!m_pList)
        return false;
    const bool bEnded = bSave ? m_pList->EndSave() : m_pList->EndLoad();
    // The list is released even when End fails, so a new BeginList can follow.
    m_pList.reset();
    return bEnded;
}

bool CSettingsStore::EndValueList(bool bSave)
{
    return EndList(bSave);
}

CRegSettingsStore::CRegSettingsStore(SettingsRoot root, std::string_view strParentKey, std::string_view strName)
    : m_root(root), m_store(root)
{
    m_strKey = std::string(strParentKey);
    if (!m_strKey.empty())
        m_strKey += '\\';
    // An empty parent gives the name alone; otherwise parent "A" and name "B" give "A\\B". The
    // name is cut to kMaxKeyName - 1 characters.
    m_strKey += strName.substr(0, kMaxKeyName - 1);
}

std::unique_ptr<CSettingsStore> CRegSettingsStore::CreateChild(std::string_view name)
{
    return std::make_unique<CRegSettingsStore>(m_root, m_strKey, name);
}

bool CRegSettingsStore::BeginSave()
{
    // CreateKey returns an error code, so an empty code means the key is open; m_bOpen gates every
    // Read and Write.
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
    // Loading never creates the key; a missing key makes BeginLoad fail.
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
    // pBuffer must hold nSize bytes on save; on load nSize is the buffer's capacity on entry and
    // the bytes needed or copied on return.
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
    // Exactly four bytes are required, stricter than CXKRegistry::Read, which accepts fewer.
    if (!Read(name, value) || value.data.size() != sizeof(dwValue))
        return false;
    std::memcpy(&dwValue, value.data.data(), sizeof(dwValue)); // little-endian like the store
    return true;
}

bool CRegSettingsStore::ExchangeInt(std::string_view name, int32_t& nValue, bool bSave)
{
    // An int is stored as its 32-bit pattern, so -1 is saved as 0xFFFFFFFF and read back as -1.
    return Widened<uint32_t>(nValue, [&](uint32_t& dw) { return ExchangeDword(name, dw, bSave); });
}

bool CRegSettingsStore::ExchangeBool(std::string_view name, bool& bValue, bool bSave)
{
    // Loading gives true for any nonzero stored number.
    return Widened<uint32_t>(bValue, [&](uint32_t& dw) { return ExchangeDword(name, dw, bSave); });
}

template <typename T>
bool CRegSettingsStore::ExchangeBytes(std::string_view name, T& value, bool bSave)
{
    if (bSave) {
        const auto* pBytes = reinterpret_cast<const uint8_t*>(&value);
        return Write(name, SettingsValue::Binary({pBytes, sizeof(T)}));
    }
    SettingsValue stored;
    if (!Read(name, stored) || stored.data.size() != sizeof(T))
        return false;
    std::memcpy(&value, stored.data.data(), sizeof(T));
    return true;
}

bool CRegSettingsStore::ExchangeDouble(std::string_view name, double& dValue, bool bSave)
{
    return ExchangeBytes(name, dValue, bSave);
}

bool CRegSettingsStore::ExchangeFloat(std::string_view name, float& fValue, bool bSave)
{
    return ExchangeBytes(name, fValue, bSave);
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
    // End runs even when Begin failed, and the hooks learn whether Begin succeeded.
    const bool bBegun = bSave ? store.BeginSave() : store.BeginLoad();
    if (bSave)
        OnBeginSave(bBegun);
    else
        OnBeginLoad(bBegun);
    // Exchange always runs with bReset false here; the store decides whether failures are
    // tolerated.
    bool bResult = bBegun && Exchange(store.IsTolerant(), store, bSave, false);
    // The result needs Begin, Exchange and End all to succeed.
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
    // A reset restores the defaults without touching the store.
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
    // Values are taken in this order; an intolerant load that fails stops here and leaves the
    // later members as they were.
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
    // The store's key is "Software\\Lumivane" under the current-user root, with no parent.
    return CRegSettingsStore(SettingsRoot::CurrentUser, "", "Software\\Lumivane");
}

CLanguageSettings& GetLanguageSettings()
{
    // Built on first call and shared for the life of the process.
    static CLanguageSettings settings;
    return settings;
}
