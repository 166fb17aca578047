// File names made from what users type.
#pragma once

#include <string>

// Each of : / \ * ? " < > | and every character with a code from 1 to 25 becomes `cReplacement`.
void SanitizeFileName(std::string& strName, char cReplacement);
