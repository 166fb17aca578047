// Small functions the shell, the production dialogs and the toolkit share. File names made from what
// users type: SanitizeFileName (shellcore/file_names.h).
#pragma once

#include "shellcore/file_names.h"

#include <cstdint>
#include <string>

// "Lumivane": message box captions, settings keys and titles.
std::string GetProductName();

// The record size the open and save dialogs are given.
constexpr int GetOpenFileNameStructSize()
{
    return 88;
}

// Makes a typed path valid, in place, and returns its length: each of * ? " < > | and every ":" becomes
// cReplacement; of a separator ("/" or "\") followed by another, the first becomes cReplacement, unless
// it starts the path; with bMakeAbsolute a path that does not start with a separator is put below the
// home folder; every "\" becomes "/"; every character with a code from 1 to 25 becomes cReplacement.
size_t SanitizePathName(std::string& strPath, char cReplacement, bool bMakeAbsolute);

// The file's size; 0 when it cannot be read or is a folder. With bLog the size is logged.
uint32_t TryGetFileSizeOf(const std::string& strPath, bool bLog);
// The program's folder.
std::string GetExeFolder();
// The current language file's name, such as "lang_eng.ini".
std::string GetLanguageFileName();
