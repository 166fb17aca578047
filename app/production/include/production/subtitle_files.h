// The subtitle stream of a photo album: an SRT file with one entry per photo that carries a subtitle,
// and the spumux control file that renders the subtitles into the album's stream. For the album's
// encode base name B they are B + "_.srt" and B + "_.xml". spumux reads a copy of the SRT file made for
// it, B + "_spumux.srt": in UTF-8, with the letters that spumux would take for markup written as
// look-alikes, which the copy of the subtitle font made for spumux draws as those letters.
#pragma once

#include <string>
#include <string_view>

class CDVDAlbumImage;

// 1 when B + "_.srt" was written and closed, each subtitle in the album's subtitle character set, a
// letter that set cannot hold written as its nearest letters there ("?" where it has none) and named
// in `strWarning` (empty when there are none), and with it spumux's copy of the same letters; 0, with
// the reason in `strError` (and logged), when a subtitle is not UTF-8 or a file could not be created or
// closed.
int WriteSubtitleSrt(CDVDAlbumImage& album, std::string& strError, std::string& strWarning);
// B + "_spumux.srt".
std::string SpumuxSubtitlePath(CDVDAlbumImage& album);
// Writes B + "_.xml", naming spumux's copy of the subtitles and the font it draws them with (a copy
// of the album's subtitle font made for it, B + "_font.ttf"), for a 16:9 disc with letters narrowed to
// keep their shape when shown; 1, or 0 when it could not be written (logged). A subtitle font that
// cannot be found, and the one drawn in its place, are named in `strWarning` (empty otherwise).
int WriteSubtitleControlFile(CDVDAlbumImage& album, std::string& strWarning);
// The text with the five XML special characters replaced by their entities.
std::string EscapeXmlText(std::string_view text);
