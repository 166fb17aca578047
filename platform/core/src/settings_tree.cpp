/*
 * Holds settings keys in memory as a tree whose values and subkeys sit in vectors in insertion
 * order, which is the order they are written to the file. Names are found by a linear search with
 * EqualNoCase, so lookups ignore case while keeping each name as first spelled. SplitKeyPath and
 * CheckValue apply the same limits that the parser does.
 */
#include "settings_tree.h"

#include "core/nocase.h"

#include <algorithm>

namespace {

// Templated on constness so one search serves both overloads; the first match wins.
template <class Key>
auto FindSubKeyIn(Key& key, std::string_view subkey)
{
    return std::find_if(key.subkeys.begin(), key.subkeys.end(),
                        [&](const SettingsKey& k) { return EqualNoCase(k.name, subkey); });
}

template <class Key>
auto FindValueIn(Key& key, std::string_view value)
{
    return std::find_if(key.values.begin(), key.values.end(),
                        [&](const auto& v) { return EqualNoCase(v.first, value); });
}

} // namespace

SettingsKey* SettingsKey::FindSubKey(std::string_view subkey)
{
    const auto it = FindSubKeyIn(*this, subkey);
    return it == subkeys.end() ? nullptr : &*it;
}

const SettingsKey* SettingsKey::FindSubKey(std::string_view subkey) const
{
    const auto it = FindSubKeyIn(*this, subkey);
    return it == subkeys.end() ? nullptr : &*it;
}

// With a case-insensitive match, "Foo" and then "foo" return the same key, still named "Foo".
SettingsKey& SettingsKey::FindOrAddSubKey(std::string_view subkey)
{
    if (SettingsKey* found = FindSubKey(subkey))
        return *found;
    // push_back may reallocate subkeys, so pointers taken earlier to this key's subkeys can become
    // invalid.
    subkeys.push_back(SettingsKey{std::string(subkey), {}, {}});
    return subkeys.back();
}

SettingsValue* SettingsKey::FindValue(std::string_view value)
{
    const auto it = FindValueIn(*this, value);
    return it == values.end() ? nullptr : &it->second;
}

const SettingsValue* SettingsKey::FindValue(std::string_view value) const
{
    const auto it = FindValueIn(*this, value);
    return it == values.end() ? nullptr : &it->second;
}

// An existing value keeps its place and its first spelling; only its data is replaced.
void SettingsKey::SetValue(std::string_view value, SettingsValue data)
{
    if (SettingsValue* found = FindValue(value))
        *found = std::move(data);
    else
        values.emplace_back(std::string(value), std::move(data));
}

bool SettingsKey::EraseSubKey(std::string_view subkey)
{
    const auto it = FindSubKeyIn(*this, subkey);
    if (it == subkeys.end())
        return false;
    subkeys.erase(it);
    return true;
}

bool SettingsKey::EraseValue(std::string_view value)
{
    const auto it = FindValueIn(*this, value);
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

std::error_code SplitKeyPath(std::string_view path, std::vector<std::string>& parts)
{
    parts.clear();
    size_t start = 0;
    // Runs once more with start equal to the size, so a final part is taken: "a\b//c/" yields {a,
    // b, c}, and "" yields no parts, which addresses the root.
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("\\/", start), path.size());
        if (end > start) {
            // Checked before adding, so parts never holds more than kSettingsMaxKeyDepth entries.
            if (end - start > kSettingsMaxKeyNameLength || parts.size() == kSettingsMaxKeyDepth)
                return std::make_error_code(std::errc::invalid_argument);
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return {};
}

std::error_code CheckValue(std::string_view name, const SettingsValue& value)
{
    // Only a Dword needs an exact size of 4 bytes; Sz and Binary may be any size up to
    // kSettingsMaxValueSize.
    const bool bTypeOk = value.type == SettingsType::Sz || value.type == SettingsType::Binary ||
                         (value.type == SettingsType::Dword && value.data.size() == 4);
    if (!bTypeOk || name.size() > kSettingsMaxValueNameLength || value.data.size() > kSettingsMaxValueSize)
        return std::make_error_code(std::errc::invalid_argument);
    return {};
}
