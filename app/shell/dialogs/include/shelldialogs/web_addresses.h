// The product's web addresses are settings ("General" section), empty unless set: the program links to
// or fetches nothing it was not told about. Where no address is set, the local help page on the web
// addresses says where updates and templates come from and which setting names each address.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr char kUpdateBaseAddress[] = "UpdateBaseAddress"; // folder holding "version.ini"
inline constexpr char kWebsiteAddress[] = "WebsiteAddress";       // the product's site, shown as the link
inline constexpr char kUpgradeAddress[] = "UpgradeAddress";       // the page a new version is fetched from
inline constexpr char kTroubleShootingAddress[] = "TroubleShootingAddress";
inline constexpr char kMenuTemplatesAddress[] = "MenuTemplatesAddress"; // more disc menu templates
inline constexpr char kMakerPageAddress1[] = "MakerPageAddress1";       // two pages of the maker's site
inline constexpr char kMakerPageAddress2[] = "MakerPageAddress2";

// The stored address, or empty.
std::string ReadWebAddress(std::string_view name);

// "help/web.htm" in the program folder.
std::filesystem::path GetWebHelpPage();
