// What "lvui help" says of each view: the options it takes after its name.
#pragma once

#include <map>
#include <string>

// View name -> its options ("" for none). Every view of Views() has an entry.
const std::map<std::string, std::string>& ViewOptionsHelp();

// Writes the usage and each view with its options to stdout; false when a view has no entry.
bool PrintHelp();
