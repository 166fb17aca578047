// What the file-reading fuzz harnesses share: a private folder for the run, removed when the run ends,
// and each input written into a file there. Header-only, so that a harness needs no test library.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// The run's folder, made under the system's temporary folder on the first call as "lumivane-NAME-XXXXXX";
// later calls get the same folder whatever name they give. A folder that cannot be made aborts the run.
inline const std::filesystem::path& FuzzWorkFolder(const char* pszName)
{
    static const std::filesystem::path* const pFolder = [pszName] {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / ("lumivane-" + std::string(pszName) + "-XXXXXX")).string();
        if (!mkdtemp(strTemplate.data()))
            std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(*pFolder, error);
        });
        return new std::filesystem::path(strTemplate);
    }();
    return *pFolder;
}

// The input's bytes as the file strFile of the run's folder, written over; its path.
inline std::filesystem::path WriteFuzzInput(const char* pszName, const std::string& strFile, const uint8_t* data,
                                            size_t size)
{
    const std::filesystem::path path = FuzzWorkFolder(pszName) / strFile;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace testsupport
