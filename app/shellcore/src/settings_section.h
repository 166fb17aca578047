// Opening a settings section: readers open it read-only and read only when it exists; writers open it
// and create it when it is missing.
#pragma once

#include "shellcore/registry.h"

#include <cstdint>
#include <string_view>

// The section's key for reading, or null when it does not exist.
inline CXKRegistry* OpenSectionToRead(CXKRegistrySP& holder, std::string_view section)
{
    CXKRegistry* pRegistry = holder.Create(0, 1);
    return pRegistry->OpenKey(section) ? pRegistry : nullptr;
}

// The section's key for writing, created when missing; null when it cannot be made.
inline CXKRegistry* OpenSectionToWrite(CXKRegistrySP& holder, std::string_view section)
{
    CXKRegistry* pRegistry = holder.Create(0, 0);
    if (pRegistry->OpenKey(section))
        return pRegistry;
    if (!pRegistry->CreateKey(section))
        return nullptr;
    pRegistry->CloseKey();
    return pRegistry->OpenKey(section) ? pRegistry : nullptr;
}

// One integer value of a section: its name, the member and its default.
struct SettingsInt {
    const char* pszName;
    int32_t* pValue;
    int32_t nDefault;
};

template <class Values>
void ReadInts(CXKRegistry& registry, const Values& values)
{
    for (const SettingsInt& value : values)
        registry.Read(value.pszName, *value.pValue, value.nDefault);
}

// Reads each value that is there; a missing one leaves its member.
template <class Values>
void ReadIntsPlainly(CXKRegistry& registry, const Values& values)
{
    for (const SettingsInt& value : values)
        registry.Read(value.pszName, *value.pValue);
}

// True when every value was written.
template <class Values>
bool WriteInts(CXKRegistry& registry, const Values& values)
{
    bool bAll = true;
    for (const SettingsInt& value : values)
        bAll = registry.Write(value.pszName, *value.pValue) && bAll;
    return bAll;
}

// A section's save: 1 when everything was written, else 0 with the failure logged.
int SectionSaved(std::string_view section, bool bWritten);

// Saves one value of a section, creating the section when missing.
template <class T>
int SaveSectionValue(std::string_view section, std::string_view name, const T& value)
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, section);
    return SectionSaved(section, pRegistry && pRegistry->Write(name, value));
}
