/*
 * Reads a named web address from the General registry key, giving an empty string when the key
 * cannot be opened, and locates the bundled web help page.
 */
#include "shelldialogs/web_addresses.h"

#include "shellcore/registry.h"

#include "core/files.h"

std::string ReadWebAddress(std::string_view name)
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 1);
    std::string address;
    if (pRegistry->OpenKey("General"))
        pRegistry->Read(name, address, "");
    return address;
}

std::filesystem::path GetWebHelpPage()
{
    return GetExeFilePath() / "help" / "web.htm";
}
