/*
 * Measures audio length in seconds through a callback set by SetMusicDurationProc and caches each
 * result under a key of path and size. With no callback set, or for a file whose status cannot be
 * read, the answer is 0 and nothing is cached. One mutex-guarded, size-bounded cache serves all
 * callers, and CDVDProject's statics forward here.
 */
#include "korrin/music_duration.h"

#include "core/files.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

constexpr size_t kCapacity = 160;

class DurationCache {
public:
    std::optional<uint32_t> Find(const std::string& strKey)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_seconds.find(strKey);
        if (found == m_seconds.end())
            return std::nullopt;
        return found->second;
    }

    void Store(const std::string& strKey, uint32_t dwSeconds)
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_seconds.find(strKey); found != m_seconds.end()) {
            found->second = dwSeconds;
            return;
        }
        // Eviction follows insertion order: Find does not refresh a key, and the oldest stored key
        // leaves once more than kCapacity are held.
        if (m_order.size() > kCapacity) {
            m_seconds.erase(m_order.front());
            m_order.pop_front();
        }
        m_seconds.emplace(strKey, dwSeconds);
        m_order.push_back(strKey);
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, uint32_t> m_seconds;
    std::deque<std::string> m_order;
};

DurationCache& Cache()
{
    static DurationCache cache;
    return cache;
}

std::atomic<MusicDurationProc> g_measure{nullptr};

// "%s-%u" of the path and the size, in upper case: a changed file is a new entry.
std::optional<std::string> MakeKey(const std::string& strPath)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    if (!status)
        return std::nullopt;
    // Paths that differ only in letter case share one entry.
    std::string strKey = strPath + "-" + std::to_string(static_cast<uint32_t>(status->m_size));
    std::transform(strKey.begin(), strKey.end(), strKey.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return strKey;
}

} // namespace

void SetMusicDurationProc(MusicDurationProc proc)
{
    g_measure = proc;
}

uint32_t GetMusicDuration(const std::string& strPath)
{
    // Loaded once, so a callback swapped during this call is not half-used.
    const MusicDurationProc measure = g_measure;
    const std::optional<std::string> strKey = MakeKey(strPath);
    if (!strKey || !measure)
        return 0;
    if (const std::optional<uint32_t> dwCached = Cache().Find(*strKey))
        return *dwCached;
    // The callback's milliseconds are truncated, so 2999 gives 2. Two threads may both measure a
    // new key; the later Store overwrites the earlier one.
    const uint32_t dwSeconds = measure(strPath) / 1000;
    Cache().Store(*strKey, dwSeconds);
    return dwSeconds;
}

uint32_t GetStringArrayAudioDuration(const std::vector<std::string>& paths)
{
    uint32_t dwTotal = 0;
    // The sum is a uint32_t and wraps on overflow.
    for (const std::string& strPath : paths)
        dwTotal += GetMusicDuration(strPath);
    return dwTotal;
}

uint32_t CDVDProject::GetMusicDuration(const std::string& strPath)
{
    return ::GetMusicDuration(strPath);
}

uint32_t CDVDProject::GetStringArrayAudioDuration(const std::vector<std::string>& paths)
{
    return ::GetStringArrayAudioDuration(paths);
}
