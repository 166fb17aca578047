/*
 * Sends model error lines to the program log as "%s" arguments, so percent signs in a line print
 * literally.
 */
#include "model_log.h"

#include "core/log.h"

void LogModelError(const std::string& strLine)
{
    TheLog().WriteError("%s", strLine.c_str());
}
