// The settings store's keys in memory, and their text form. Internal to the store.
#pragma once

#include "core/settings_store.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

struct SettingsKey {
    std::string name;
    std::vector<std::pair<std::string, SettingsValue>> values;
    std::vector<SettingsKey> subkeys;

    SettingsKey* FindSubKey(std::string_view subkey);
    const SettingsKey* FindSubKey(std::string_view subkey) const;
    // Adds a subkey unless one of that name exists; returns it.
    SettingsKey& FindOrAddSubKey(std::string_view subkey);
    SettingsValue* FindValue(std::string_view value);
    const SettingsValue* FindValue(std::string_view value) const;
    // Sets the value, keeping its place when it exists.
    void SetValue(std::string_view value, SettingsValue data);
    // False when there is nothing of that name.
    bool EraseSubKey(std::string_view subkey);
    bool EraseValue(std::string_view value);
};

// Splits a key path at '\' and '/' (empty parts are skipped); invalid_argument when a part is too long
// or the path too deep.
std::error_code SplitKeyPath(std::string_view path, std::vector<std::string>& parts);
// invalid_argument for a value name or value outside the limits.
std::error_code CheckValue(std::string_view name, const SettingsValue& value);

// The text form: a comment naming the root, then each key as a "[path/with/slashes]" line followed by
// its values, one a line: "name"=dword:0000002a, "name"=sz:"text", "name"=binary:0a0b. In names and
// texts '\' is written "\\" and control bytes, '"' (in quotes) and '/' (in key paths) as "\xHH".
std::string FormatSettings(const SettingsKey& root, std::string_view title);
// False when the text is not in that form or breaks a limit; nBadLine is then the 1-based line.
bool ParseSettings(std::string_view text, SettingsKey& root, size_t& nBadLine);
