// The theme page's preview without its window: one theme, title or credit movie played from a start
// time, its picture rendered on demand at the size of the page's preview box.
#pragma once

#include "korrin/win_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMoviePlayer;
struct _ALBUM_THEME_TEXT;

class CThemeMoviePreview {
public:
    CThemeMoviePreview();
    ~CThemeMoviePreview();

    // What a text record tells the movie: its text unless empty, its font size only from 21 to 149,
    // and both colours as "0xRRGGBB".
    static std::vector<std::pair<std::string, std::string>> MovieVariables(const _ALBUM_THEME_TEXT& text);

    // Stops what plays and starts the movie at dwNow with the record's variables (none without one);
    // false, with nothing playing, when no player can be had or the movie cannot be read.
    bool Play(const std::string& strMovie, const _ALBUM_THEME_TEXT* pText, uint32_t dwNow);
    void Stop();
    bool IsPlaying() const { return m_pPlayer != nullptr; }
    // Milliseconds since the start; the 32-bit difference makes a wrap of the clock harmless.
    uint32_t GetElapsed(uint32_t dwNow) const { return dwNow - m_dwStart; }

    // The picture at dwNow, nWidth x nHeight, top row first, 4 bytes a pixel (blue, green, red, 255);
    // false when nothing plays, the size is empty or the movie cannot be drawn at it.
    bool RenderFrame(int nWidth, int nHeight, uint32_t dwNow, std::vector<uint8_t>& frame);

private:
    std::unique_ptr<CMoviePlayer> m_pPlayer;
    uint32_t m_dwStart = 0;
};
