/*
 * Reports whether a section was written, logging an error when it was not.
 */
#include "settings_section.h"

#include "core/log.h"

#include <string>

int SectionSaved(std::string_view section, bool bWritten)
{
    if (bWritten)
        return 1;
    TheLog().WriteError("The settings section %s could not be written.", std::string(section).c_str());
    return 0;
}
