// The TrueType font families installed for the user, as fontconfig knows them.
#pragma once

#include <string>
#include <vector>

namespace ui {

// Each family once, in order of name; a family with several names is listed by its first. Empty when
// fontconfig cannot be asked.
std::vector<std::string> ListTrueTypeFamilies();

} // namespace ui
