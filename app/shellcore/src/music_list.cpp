/*
 * Filters a music list down to files that exist and reach a minimum size, with a larger minimum
 * for files whose extension, matched without case, is .wav. The list keeps its order.
 */
#include "shellcore/app_settings.h"

#include "core/files.h"
#include "core/nocase.h"

#include <filesystem>

namespace {

constexpr uint64_t kMinWavBytes = 307200;
constexpr uint64_t kMinOtherBytes = 30720;

} // namespace

std::vector<std::string> KeepUsableMusicFiles(const std::vector<std::string>& paths)
{
    std::vector<std::string> kept;
    for (const std::string& strPath : paths) {
        const std::optional<CFileStatus> status = GetFileStatus(strPath);
        const bool bWav = EqualNoCase(std::filesystem::path(strPath).extension().string(), ".wav");
        if (status && status->m_size >= (bWav ? kMinWavBytes : kMinOtherBytes))
            kept.push_back(strPath);
    }
    return kept;
}
