// The font spumux draws an album's subtitles with.
#pragma once

#include <string>

class CDVDAlbumImage;

// The letters that spumux would take for markup ("<" and ">") reach it as these look-alikes.
constexpr char32_t kSpumuxLessThan = 0x2C2;
constexpr char32_t kSpumuxGreaterThan = 0x2C3;

// B + "_font.ttf".
std::string SpumuxFontPath(CDVDAlbumImage& album);
// The album's subtitle font copied to SpumuxFontPath with the look-alikes drawn as the brackets they
// stand for; its path, or the font's own when no copy can be made (logged). A font file that cannot be
// found is replaced by the default subtitle font (or, without that, the system's sans-serif), named
// with the font it replaces in strWarning and the log; strWarning is empty otherwise.
std::string PrepareSpumuxFont(CDVDAlbumImage& album, std::string& strWarning);
