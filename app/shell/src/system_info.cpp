/*
 * Writes the product name, version and build number to the program log, then the kernel's uname
 * fields, with the release split into numeric major, minor and build parts.
 */
#include "shell/system_info.h"

#include "shellcore/product.h"

#include "core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/utsname.h>

void LogSystemInformation()
{
    CLogFile& log = TheLog();
    log.WriteLine("Software Information:");
    log.WriteFormat("\tProgram Name: %s", kProductName);
    log.WriteFormat("\tVersion: %s", kProductVersion);
    log.WriteFormat("\tBuild Number: %d", kProductBuildNumber);
    utsname system{};
    // If uname fails, the errno text is logged and the whole system section is skipped.
    if (uname(&system) != 0) {
        log.WriteError("The system's version cannot be read: %s", strerror(errno));
        return;
    }
    // The kernel release starts "major.minor.patch"; what does not parse stays 0.
    int nMajor = 0, nMinor = 0, nBuild = 0;
    // sscanf stops at the first field it cannot read. For example, the release "6.8.0-45-generic"
    // gives 6, 8 and 0, and "6.8" leaves nBuild at 0.
    std::sscanf(system.release, "%d.%d.%d", &nMajor, &nMinor, &nBuild);
    log.WriteLine("System Version Information:");
    log.WriteFormat("\tMajor Version = %d", nMajor);
    log.WriteFormat("\tMinor Version = %d", nMinor);
    log.WriteFormat("\tBuild Number = %d", nBuild);
    log.WriteFormat("\tPlatform = %s %s", system.sysname, system.machine);
    log.WriteFormat("\tVersion  = %s %s", system.release, system.version);
}
