// A language file of the test's own in the program's "Lang" folder, current while it lives.
#pragma once

#include "shellcore/localization.h"
#include "shellcore/settings_object.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ScopedLanguageFile {
public:
    // The file name carries the process id, so concurrent test processes write different files.
    // The old setting is kept so that the destructor restores it.
    explicit ScopedLanguageFile(const std::string& strText)
        : m_path(GetLanguageFolder() / ("lang_test_" + std::to_string(getpid()) + ".ini")),
          m_strOld(GetLanguageSettings().m_strLangIniFile)
    {
        std::filesystem::create_directories(m_path.parent_path());
        std::ofstream(m_path) << strText;
        GetLanguageSettings().m_strLangIniFile = m_path.filename().string();
    }
    ~ScopedLanguageFile()
    {
        GetLanguageSettings().m_strLangIniFile = m_strOld;
        std::error_code error;
        // The error_code overload of remove does not throw, so a file already gone cannot make the
        // destructor throw.
        std::filesystem::remove(m_path, error);
    }
    // Not copyable, since two copies would both restore the setting and remove the same file.
    ScopedLanguageFile(const ScopedLanguageFile&) = delete;
    ScopedLanguageFile& operator=(const ScopedLanguageFile&) = delete;

private:
    std::filesystem::path m_path;
    std::string m_strOld;
};
