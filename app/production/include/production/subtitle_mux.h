// spumux laying a photo album's subtitles over the album's program stream.
#pragma once

#include <string>
#include <vector>

class CDVDAlbumImage;
class CEvent;

struct SubtitleMux {
    bool bWritten = false; // the output holds the stream with its subtitles
    // Why not, for the user, prefixed by the job's text "Error while adding the subtitles of album
    // ...". spumux crashes on some faces of fonts the font list offers: such a crash names the face.
    std::string strError;
    std::string strToolEnd; // how spumux failed, in its words, when it did not crash
    // What the subtitles went without (a letter or a font that could not be had), one sentence each.
    std::vector<std::string> warnings;
};

// Writes the album's subtitle files (subtitle_files.h) and has spumux add the subtitles of strInput's
// stream into strOutput; the log says how it went. A cancel (pCancel, may be null) stops spumux and
// ends it without an error.
SubtitleMux MuxAlbumSubtitles(CDVDAlbumImage& album, const std::string& strInput, const std::string& strOutput,
                              CEvent* pCancel);
