// The subtitle stream of a photo album: an SRT file with one entry per photo that carries a subtitle,
// and the spumux control file that renders the subtitles into the album's stream. For the album's
// encode base name B they are B + "_.srt" and B + "_.xml". spumux reads a copy of the SRT file made for
// it, B + "_spumux.srt": in UTF-8, with the letters that spumux would take for markup drawn alike.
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
// Writes B + "_.xml", naming spumux's copy of the subtitles, for a 16:9 disc with letters narrowed to
// keep their shape when shown; 1, or 0 when it could not be written (logged).
int WriteSubtitleControlFile(CDVDAlbumImage& album);
// The text with the five XML special characters replaced by their entities.
std::string EscapeXmlText(std::string_view text);
