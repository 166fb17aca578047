// Text for tools that read a character set other than UTF-8 (subtitle files): converted with iconv,
// each letter the set lacks written as the nearest letters it has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name iconv knows a character set code by. The logical-order Hebrew code "iso-8859-8-i" names
// the bytes of "iso-8859-8", which is what iconv knows; every other code is returned as it is.
std::string IconvCharsetName(std::string_view strCode);

// Converts UTF-8 text into the character set `strCode`, a letter that has no place there written as
// the set's nearest letters (iconv's transliteration: an ellipsis as "...") or "?" where it has none.
// `replaced` gets each such letter, as UTF-8, once in the order met; `pstrUtf8`, when given, the same
// letters as `strOut` in UTF-8. False, with `strError` saying why, when the set is unknown or the text
// is not UTF-8.
bool ConvertFromUtf8Nearest(std::string_view text, std::string_view strCode, std::string& strOut,
                            std::vector<std::string>& replaced, std::string& strError, std::string* pstrUtf8 = nullptr);
