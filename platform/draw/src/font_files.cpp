/*
 * Lists TrueType font files known to fontconfig, names a file's face through FreeType, and writes
 * a copy of a font in which extra code points share the glyphs of existing letters.
 * WriteFontWithAliases reads the font's Unicode map through FreeType, adds the alias code points,
 * and encodes the whole map as one format 12 cmap table with MakeUnicodeMap. ReplaceUnicodeMap
 * then rebuilds the file around that table: it copies every other table, and rewrites offsets,
 * lengths, per-table checksums, 4-byte padding and the head table's whole-file adjustment. The
 * small byte helpers read and write big-endian values.
 */
#include "draw/font_files.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <strings.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a big-endian word without bounds checks; callers must already know that at + 4 is within
// the vector.
uint32_t Get32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint16_t Get16(const Bytes& bytes, size_t at)
{
    return uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

// Overwrites four existing bytes; it never grows the vector.
void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

void Append16(Bytes& bytes, uint16_t value)
{
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

void Append32(Bytes& bytes, uint32_t value)
{
    // Grows by four zero bytes, then overwrites them in place.
    bytes.resize(bytes.size() + 4);
    Put32(bytes, bytes.size() - 4, value);
}

// The font file's checksum of a table: its big-endian words summed, the last one padded with zeros.
uint32_t TableSum(const Bytes& bytes, size_t at, size_t length)
{
    uint32_t sum = 0;
    // A short last word is padded with zero bytes: for bytes 01 02 03 04 05 the sum is 0x01020304
    // + 0x05000000. The sum wraps modulo 2^32.
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t j = 0; j < 4; ++j)
            word = word << 8 | (i + j < length ? bytes[at + i + j] : 0);
        sum += word;
    }
    return sum;
}

// Owns a FreeType library and one face. The destructor frees the face before the library it came
// from. It also cleans up after an Open that succeeded only halfway.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    bool Open(const std::string& strFile)
    {
        // Face index 0 means only the first face of a file is ever opened.
        return FT_Init_FreeType(&library) == 0 && FT_New_Face(library, strFile.c_str(), 0, &face) == 0;
    }
};

// A cmap table of one format 12 map (Windows, full Unicode) of the code points to their glyphs.
Bytes MakeUnicodeMap(const std::map<char32_t, uint32_t>& glyphs)
{
    struct Group {
        uint32_t first, last, glyph;
    };
    std::vector<Group> groups;
    // std::map visits code points in ascending order. A code point joins the last group only when
    // it follows that group's last code and its glyph continues that group's run. Example: 0x41→5,
    // 0x42→6 and 0x43→7 form {0x41, 0x43, 5}, and 0x44→9 starts a new group.
    for (const auto& [code, glyph] : glyphs) {
        if (!groups.empty() && groups.back().last + 1 == code &&
            groups.back().glyph + (groups.back().last - groups.back().first) + 1 == glyph)
            groups.back().last = code;
        else
            groups.push_back({code, code, glyph});
    }
    Bytes cmap;
    Append16(cmap, 0);  // version
    Append16(cmap, 1);  // one map
    Append16(cmap, 3);  // Windows
    Append16(cmap, 10); // full Unicode
    // 12 is the 4-byte table header plus the single 8-byte encoding record, so the map follows
    // directly.
    Append32(cmap, 12); // where the map starts
    Append16(cmap, 12); // format
    Append16(cmap, 0);
    // The map's byte length is its 16-byte header (format, reserved, length, language, group
    // count) plus 12 bytes per group.
    Append32(cmap, uint32_t(16 + 12 * groups.size()));
    Append32(cmap, 0); // any language
    Append32(cmap, uint32_t(groups.size()));
    for (const Group& group : groups) {
        Append32(cmap, group.first);
        Append32(cmap, group.last);
        Append32(cmap, group.glyph);
    }
    return cmap;
}

// The font file with its cmap table replaced, the checksums made anew; empty when the file is no
// single font or has no cmap table.
Bytes ReplaceUnicodeMap(const Bytes& font, const Bytes& cmap, std::string& strError)
{
    // Rejects files too short for the offset table, and collection files whose header begins with
    // the tag "ttcf".
    if (font.size() < 12 || Get32(font, 0) == 0x74746366) { // "ttcf"
        strError = "it is not a single TrueType or OpenType font";
        return {};
    }
    const size_t nTables = Get16(font, 4);
    const size_t nDirectory = 12 + 16 * nTables;
    if (font.size() < nDirectory) {
        strError = "its table directory is cut short";
        return {};
    }
    // The 12-byte offset header is copied unchanged, since the table count stays the same. The
    // directory space is reserved, and tables are then appended after it in record order.
    Bytes out(font.begin(), font.begin() + 12);
    out.resize(nDirectory);
    bool bHasMap = false;
    size_t nHead = 0;
    for (size_t i = 0; i < nTables; ++i) {
        const size_t record = 12 + 16 * i;
        const uint32_t tag = Get32(font, record);
        const size_t at = Get32(font, record + 8), length = Get32(font, record + 12);
        // The bounds check compares length with size minus offset, so adding a large offset to a
        // large length cannot wrap.
        if (at > font.size() || length > font.size() - at) {
            strError = "a table lies outside the file";
            return {};
        }
        const size_t start = out.size();
        if (tag == 0x636D6170) { // "cmap"
            out.insert(out.end(), cmap.begin(), cmap.end());
            bHasMap = true;
        } else {
            out.insert(out.end(), font.begin() + std::ptrdiff_t(at), font.begin() + std::ptrdiff_t(at + length));
        }
        const size_t nLength = out.size() - start;
        // The checksum adjustment at offset 8 of head is zeroed before the table is summed, and
        // filled in once the whole file is known. A start of at least 12 means nHead stays 0 only
        // when there is no head table.
        if (tag == 0x68656164 && nLength >= 12) { // "head": its file checksum is made at the end
            nHead = start;
            Put32(out, start + 8, 0);
        }
        Put32(out, record, tag);
        Put32(out, record + 4, TableSum(out, start, nLength));
        Put32(out, record + 8, uint32_t(start));
        Put32(out, record + 12, uint32_t(nLength));
        // Each table is padded to a 4-byte boundary so the next one starts aligned. The zero
        // padding adds nothing to any checksum.
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    if (!bHasMap) {
        strError = "it has no cmap table";
        return {};
    }
    // With the adjustment field zeroed, storing the constant minus the file's sum makes the
    // finished file sum to that constant, modulo 2^32.
    if (nHead != 0)
        Put32(out, nHead + 8, 0xB1B0AFBA - TableSum(out, 0, out.size()));
    return out;
}

} // namespace

// Returns every file fontconfig lists whose name ends in ".ttf" in any letter case, sorted and
// free of duplicates, so a file holding several faces appears once. The list is empty when
// fontconfig cannot start.
std::vector<std::string> ListFontFiles()
{
    std::vector<std::string> files;
    if (!FcInit())
        return files;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FILE, nullptr),
                                                                              FcObjectSetDestroy);
    if (!pattern || !objects)
        return files;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return files;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const std::string strFile = reinterpret_cast<const char*>(file);
        if (strFile.size() > 4 && strcasecmp(strFile.c_str() + strFile.size() - 4, ".ttf") == 0)
            files.push_back(strFile);
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Joins family and style with a space, so family "Sans" and style "Bold" give "Sans Bold". The
// result is empty when the file cannot be opened or has no family name.
std::string FontFaceName(const std::string& strFile)
{
    FreeTypeFace font;
    if (!font.Open(strFile) || !font.face->family_name)
        return {};
    std::string strName = font.face->family_name;
    if (font.face->style_name)
        strName += std::string(" ") + font.face->style_name;
    return strName;
}

bool WriteFontWithAliases(const std::string& strFont, const std::string& strCopy,
                          const std::vector<std::pair<char32_t, char32_t>>& aliases, std::string& strError)
{
    FreeTypeFace font;
    if (!font.Open(strFont)) {
        strError = strFont + " cannot be read as a font";
        return false;
    }
    // Selecting the Unicode charmap makes the codes returned below Unicode code points.
    if (FT_Select_Charmap(font.face, FT_ENCODING_UNICODE) != 0) {
        strError = strFont + " has no Unicode map";
        return false;
    }
    std::map<char32_t, uint32_t> glyphs;
    FT_UInt glyph = 0;
    // FreeType reports glyph index 0 once there are no more mapped characters, which ends the
    // loop.
    for (FT_ULong code = FT_Get_First_Char(font.face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(font.face, code, &glyph))
        glyphs[char32_t(code)] = glyph;
    // Pairs are applied in order against the growing map, so a letter can be an alias added by an
    // earlier pair. An alias that already has a glyph is remapped.
    for (const auto& [alias, letter] : aliases) {
        const auto found = glyphs.find(letter);
        if (found == glyphs.end()) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", unsigned(letter));
            strError = strFont + " has no letter " + name;
            return false;
        }
        glyphs[alias] = found->second;
    }
    // The file is read again as raw bytes. If that read yields nothing, ReplaceUnicodeMap rejects
    // the empty input as too short.
    std::ifstream in(strFont, std::ios::binary);
    const Bytes original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string strReason;
    const Bytes copy = ReplaceUnicodeMap(original, MakeUnicodeMap(glyphs), strReason);
    if (copy.empty()) {
        strError = strFont + " cannot be copied: " + strReason;
        return false;
    }
    std::ofstream out(strCopy, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(copy.data()), std::streamsize(copy.size()));
    out.close();
    // Checking after close catches a failed open as well as a failed write or flush.
    if (!out) {
        strError = strCopy + " cannot be written";
        return false;
    }
    return true;
}
