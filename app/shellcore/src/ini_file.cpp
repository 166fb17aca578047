/*
 * Reads values from INI files and caches each file's parse by path. Load checks a cache entry
 * against the file's size and last-write time and parses the file again on any change.
 * GetPrivateProfileString looks the key up in that parse. FlushPrivateProfileCache forces every
 * file to be read again. Entries are shared pointers, so a caller holding an old parse keeps it
 * valid after a new parse replaces it.
 */
#include "shellcore/ini_file.h"

#include "core/nocase.h"
#include "core/text.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs; // in file order
};

struct ParsedIni {
    uintmax_t size = 0;
    fs::file_time_type mtime;
    std::vector<IniSection> sections;
};

std::string_view DropQuotes(std::string_view value)
{
    // Strips one matching pair of quotes: "abc" becomes abc, while 'abc" and a lone quote stay as
    // they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::vector<IniSection> Parse(std::string_view text)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A leading byte-order mark would otherwise become part of the first line.
    if (text.starts_with(kBom))
        text.remove_prefix(kBom.size());
    std::vector<IniSection> sections;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimView(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            // A header that lacks its closing bracket takes the rest of the line as its name.
            sections.push_back(
                {std::string(TrimView(line.substr(1, close == std::string_view::npos ? line.npos : close - 1))), {}});
            continue;
        }
        const size_t equals = line.find('=');
        // Lines before the first header, lines without '=' and lines starting with ';' are
        // skipped.
        if (sections.empty() || equals == std::string_view::npos || line.starts_with(';'))
            continue;
        std::string_view value = DropQuotes(TrimView(line.substr(equals + 1)));
        // Names and values are trimmed, and values are cut to kIniMaxValueLength characters.
        // Duplicate keys are all kept, and lookup returns the first of them.
        sections.back().pairs.emplace_back(std::string(TrimView(line.substr(0, equals))),
                                           std::string(value.substr(0, kIniMaxValueLength)));
    }
    return sections;
}

std::mutex g_lock;
std::map<fs::path, std::shared_ptr<const ParsedIni>> g_cache;

// The parsed file, read again when its size or time changed; null when it cannot be read.
std::shared_ptr<const ParsedIni> Load(const fs::path& file)
{
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    const fs::file_time_type mtime = error ? fs::file_time_type() : fs::last_write_time(file, error);
    if (error)
        return nullptr;
    // One lock covers the whole cache and is held through the read, so parses of any files run one
    // at a time.
    std::lock_guard lock(g_lock);
    auto found = g_cache.find(file);
    if (found != g_cache.end() && found->second->size == size && found->second->mtime == mtime)
        return found->second;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = std::make_shared<ParsedIni>();
    parsed->size = size;
    parsed->mtime = mtime;
    parsed->sections = Parse(text.str());
    g_cache[file] = parsed;
    return parsed;
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    const fs::path& file)
{
    const std::shared_ptr<const ParsedIni> parsed = Load(file);
    if (!parsed)
        return std::string(def);
    for (const IniSection& found : parsed->sections) {
        // Section names and key names match without regard to case.
        if (!EqualNoCase(found.name, section))
            continue;
        for (const auto& [name, value] : found.pairs)
            if (EqualNoCase(name, key))
                return value;
        break; // a later section of the same name is never read
    }
    return std::string(def);
}

void FlushPrivateProfileCache()
{
    std::lock_guard lock(g_lock);
    g_cache.clear();
}
