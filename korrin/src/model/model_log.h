// Where the model writes its error lines: the program's log.
#pragma once

#include <string>

void LogModelError(const std::string& strLine);
