// The settings file's text form (see settings_tree.h). The reader trusts nothing: every escape, hex
// digit, length and depth is checked, and anything unexpected makes the whole file unreadable rather
// than half-read.
#include "settings_tree.h"

namespace {

// Writes lowercase digits; HexDigit also reads uppercase.
constexpr char kHex[] = "0123456789abcdef";

// High nibble first: 0xa7 becomes "a7".
void AppendHexByte(std::string& out, uint8_t byte)
{
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// special is the one printable character that must not appear raw: '"' in quotes, '/' in key paths.
void AppendEscaped(std::string& out, std::string_view text, char special)
{
    // Bytes of 0x80 and above pass through raw; with special '/', "a/b" becomes "a\x2fb".
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '\\')
            out += "\\\\";
        else if (byte < 0x20 || byte == 0x7f || c == special) {
            out += "\\x";
            AppendHexByte(out, byte);
        } else
            out += c;
    }
}

void AppendKey(std::string& out, const SettingsKey& key, const std::string& path, bool bIsRoot)
{
    // The root's "[]" header is written only when it holds values, but every other key gets its
    // header even when empty, so empty keys survive a round trip.
    if (!bIsRoot || !key.values.empty())
        out += "[" + path + "]\n";
    for (const auto& [name, value] : key.values) {
        out += '"';
        AppendEscaped(out, name, '"');
        out += "\"=";
        switch (value.type) {
        case SettingsType::Dword:
            out += "dword:";
            // The stored bytes are little-endian, so they are printed from the last byte back:
            // {2a, 00, 00, 00} prints "0000002a".
            for (int i = 3; i >= 0; --i)
                AppendHexByte(out, value.data[static_cast<size_t>(i)]);
            break;
        case SettingsType::Sz:
            out += "sz:\"";
            AppendEscaped(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()),
                          '"');
            out += '"';
            break;
        case SettingsType::Binary:
            out += "binary:";
            for (const uint8_t byte : value.data)
                AppendHexByte(out, byte);
            break;
        }
        out += '\n';
    }
    for (const SettingsKey& subkey : key.subkeys) {
        std::string subpath = path;
        // The root's children start the path with no leading slash, as in "[a]" and "[a/b]".
        if (!bIsRoot)
            subpath += '/';
        // A '/' inside a name is escaped so that the reader, which splits only at raw '/', keeps
        // it in one part.
        AppendEscaped(subpath, subkey.name, '/');
        AppendKey(out, subkey, subpath, false);
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a byte written as two hex digits at text[pos].
bool ReadHexByte(std::string_view text, size_t pos, uint8_t& byte)
{
    if (pos + 2 > text.size())
        return false;
    const int high = HexDigit(text[pos]), low = HexDigit(text[pos + 1]);
    if (high < 0 || low < 0)
        return false;
    byte = static_cast<uint8_t>(high << 4 | low);
    return true;
}

// Undoes AppendEscaped from text[pos] up to the first raw stop character (or the end when stop is 0);
// pos is left on the stop character. Raw control bytes are refused.
bool ReadEscaped(std::string_view text, size_t& pos, char stop, std::string& out)
{
    out.clear();
    // A stop of 0 reads to the end of text.
    while (pos < text.size() && (stop == 0 || text[pos] != stop)) {
        const char c = text[pos];
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
        if (c != '\\') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == '\\') {
            out += '\\';
            pos += 2;
            continue;
        }
        uint8_t escaped = 0;
        // The only escapes are "\\" and "\xHH" with two hex digits; anything else fails the line.
        if (pos + 1 >= text.size() || text[pos + 1] != 'x' || !ReadHexByte(text, pos + 2, escaped))
            return false;
        out += static_cast<char>(escaped);
        // Skips the backslash, the 'x' and both digits.
        pos += 4;
    }
    // With a stop character, reaching the end without it means an unclosed quote.
    return stop == 0 || pos < text.size();
}

// "[a/b/c]": finds or makes the key; nullptr when the line is not well formed.
SettingsKey* ReadKeyLine(std::string_view line, SettingsKey& root)
{
    // The caller has already seen the leading '['.
    if (line.size() < 2 || line.back() != ']')
        return nullptr;
    const std::string_view inner = line.substr(1, line.size() - 2);
    SettingsKey* key = &root;
    // "[]" addresses the root.
    if (inner.empty())
        return key;
    size_t depth = 0;
    size_t start = 0;
    for (;;) {
        // Splits only at raw '/'; an escaped slash is "\x2f" and stays inside its part.
        const size_t end = std::min(inner.find('/', start), inner.size());
        std::string part;
        size_t pos = 0;
        // An empty part, as in "[a//b]", fails here, although SplitKeyPath skips empty parts;
        // depth counts each part against kSettingsMaxKeyDepth.
        if (!ReadEscaped(inner.substr(start, end - start), pos, 0, part) || part.empty() ||
            part.size() > kSettingsMaxKeyNameLength || ++depth > kSettingsMaxKeyDepth)
            return nullptr;
        // A header repeated for the same path reuses the key, so its values merge.
        key = &key->FindOrAddSubKey(part);
        if (end == inner.size())
            return key;
        start = end + 1;
    }
}

// "name"=type:data
bool ReadValueLine(std::string_view line, SettingsKey& key)
{
    // Starts after the opening quote, which the caller has checked; pos stops on the closing one.
    size_t pos = 1;
    std::string name;
    if (!ReadEscaped(line, pos, '"', name) || name.size() > kSettingsMaxValueNameLength)
        return false;
    // Skips the closing quote, so rest starts with "=".
    const std::string_view rest = line.substr(pos + 1);
    SettingsValue value;
    if (rest.starts_with("=dword:")) {
        const std::string_view digits = rest.substr(7);
        if (digits.size() != 8)
            return false;
        value.type = SettingsType::Dword;
        value.data.resize(4);
        // The digits are high byte first, so data[i] comes from offset 6 - 2i: for "0000002a",
        // data[0] reads "2a" at offset 6.
        for (size_t i = 0; i < 4; ++i)
            if (!ReadHexByte(digits, 6 - 2 * i, value.data[i]))
                return false;
    } else if (rest.starts_with("=sz:\"")) {
        std::string text;
        size_t textPos = 5;
        // The closing quote must be the line's last character.
        if (!ReadEscaped(rest, textPos, '"', text) || textPos + 1 != rest.size())
            return false;
        value = SettingsValue::Sz(text);
    } else if (rest.starts_with("=binary:")) {
        const std::string_view digits = rest.substr(8);
        // An odd count of digits fails; an empty binary value is allowed.
        if (digits.size() % 2 != 0)
            return false;
        value.data.resize(digits.size() / 2);
        for (size_t i = 0; i < value.data.size(); ++i)
            if (!ReadHexByte(digits, 2 * i, value.data[i]))
                return false;
    } else
        return false;
    // Applies the same name and size limits that WriteValue checks.
    if (CheckValue(name, value))
        return false;
    // A name repeated in one key keeps its first place and takes the later data.
    key.SetValue(name, std::move(value));
    return true;
}

} // namespace

std::string FormatSettings(const SettingsKey& root, std::string_view title)
{
    std::string out = "# Lumivane settings: ";
    // Escaped with no special character, so a newline in the title cannot end the comment line.
    AppendEscaped(out, title, 0);
    out += '\n';
    AppendKey(out, root, std::string(), true);
    return out;
}

bool ParseSettings(std::string_view text, SettingsKey& root, size_t& nBadLine)
{
    root = SettingsKey{};
    SettingsKey* key = nullptr; // values before the first key line belong nowhere
    nBadLine = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so it is the 1-based number of the
        // failing line.
        ++nBadLine;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#')
            continue;
        bool bOk = false;
        // A line starting with any other character fails the file.
        if (line[0] == '[')
            bOk = (key = ReadKeyLine(line, root)) != nullptr;
        else if (line[0] == '"')
            bOk = key && ReadValueLine(line, *key);
        if (!bOk)
            return false;
    }
    nBadLine = 0;
    return true;
}
