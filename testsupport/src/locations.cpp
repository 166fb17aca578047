/*
 * Finds the source and build folders from environment variables, falling back to folders fixed at
 * build time.
 */
#include "testsupport/locations.h"

#include <cstdlib>

namespace testsupport {

namespace {

std::filesystem::path FromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    return value && *value ? value : fallback;
}

} // namespace

std::filesystem::path SourceDir()
{
    return FromEnvironment("LUMIVANE_SOURCE_DIR", LUMIVANE_DEFAULT_SOURCE_DIR);
}

std::filesystem::path BinDir()
{
    return FromEnvironment("LUMIVANE_BIN_DIR", LUMIVANE_DEFAULT_BIN_DIR);
}

} // namespace testsupport
