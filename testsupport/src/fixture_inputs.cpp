#include "testsupport/fixture_cache.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Sources that read a media file, however it is named.
constexpr std::string_view kFileSources[] = {"movie", "amovie"};

// The words of a filter graph (or of any argument): filter names and option names and values, the
// pieces between the separators ",;:=[]", unquoted and unescaped ('...' and \x) as ffmpeg reads them,
// without the white space around them.
std::vector<std::string> GraphWords(std::string_view text)
{
    std::vector<std::string> words(1);
    bool bQuoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'')
            bQuoted = !bQuoted;
        else if (bQuoted)
            words.back() += c;
        else if (c == '\\' && i + 1 < text.size())
            words.back() += text[++i];
        else if (std::string_view(",;:=[]").find(c) != std::string_view::npos)
            words.emplace_back();
        else
            words.back() += c;
    }
    for (std::string& word : words) {
        word.erase(0, word.find_first_not_of(" \t\n"));
        word.erase(word.find_last_not_of(" \t\n") + 1);
    }
    return words;
}

bool NamesSomethingOnDisk(const std::string& text)
{
    std::error_code error;
    return !text.empty() && fs::exists(text, error);
}

bool ReadsAFile(const std::string& arg)
{
    if (NamesSomethingOnDisk(arg))
        return true;
    for (const std::string& word : GraphWords(arg)) {
        // A filter may carry an instance name after '@' ("movie@logo").
        const std::string_view name = std::string_view(word).substr(0, word.find('@'));
        if (std::ranges::find(kFileSources, name) != std::end(kFileSources) || NamesSomethingOnDisk(word))
            return true;
    }
    return false;
}

} // namespace

bool IsGeneratedOnly(const std::vector<std::string>& args)
{
    bool bAnyInput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (ReadsAFile(args[i]))
            return false;
        if (args[i] != "-i")
            continue;
        if (i < 2 || args[i - 2] != "-f" || args[i - 1] != "lavfi")
            return false;
        bAnyInput = true;
    }
    return bAnyInput;
}

} // namespace testsupport
