// The source tree and the build's program folder, as CTest hands them to every test (the variables
// LUMIVANE_SOURCE_DIR and LUMIVANE_BIN_DIR); a test program run by hand falls back on the folders it
// was built with.
#pragma once

#include <filesystem>

namespace testsupport {

std::filesystem::path SourceDir();
std::filesystem::path BinDir();

} // namespace testsupport
