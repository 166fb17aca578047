/*
 * Plays a theme movie as a preview and renders its frames into a buffer the caller supplies. Play
 * gets a player from the project, loads the movie, sets the theme text as movie variables, and
 * keeps the player and the start time; Stop drops the player. RenderFrame prepares the player
 * again whenever the requested size changes, then draws the frame for GetElapsed(dwNow) divided by
 * 1000.
 */
#include "organizer/theme_movie_preview.h"

#include "core/log.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_project.h"
#include "movie/movie_player.h"

#include <cstdio>

namespace {

std::string ColourText(COLORREF clr)
{
    char sz[16];
    // A COLORREF holds 0x00BBGGRR, so the bytes print as red, green, blue: 0x00336699 becomes
    // "0x996633".
    std::snprintf(sz, sizeof sz, "0x%02x%02x%02x", unsigned(clr & 0xFF), unsigned((clr >> 8) & 0xFF),
                  unsigned((clr >> 16) & 0xFF));
    return sz;
}

} // namespace

CThemeMoviePreview::CThemeMoviePreview() = default;
CThemeMoviePreview::~CThemeMoviePreview() = default;

std::vector<std::pair<std::string, std::string>> CThemeMoviePreview::MovieVariables(const _ALBUM_THEME_TEXT& text)
{
    std::vector<std::pair<std::string, std::string>> variables;
    if (!text.strText.empty())
        variables.emplace_back("mytitle", text.strText);
    // No font_size variable is set unless the size lies strictly between 20 and 150.
    if (text.nFontSize > 20 && text.nFontSize < 150)
        variables.emplace_back("font_size", std::to_string(text.nFontSize));
    variables.emplace_back("backgroundColor", ColourText(text.clrBackground));
    variables.emplace_back("font_color", ColourText(text.clrFont));
    return variables;
}

bool CThemeMoviePreview::Play(const std::string& strMovie, const _ALBUM_THEME_TEXT* pText, uint32_t dwNow)
{
    // The old player is dropped first, so a failed Play leaves no preview running.
    Stop();
    std::unique_ptr<CMoviePlayer> pPlayer;
    // A nonzero result or a null player both count as failure.
    if (CDVDProject::GetFlashInterface(pPlayer) != 0 || !pPlayer)
        return false;
    std::string strError;
    if (!pPlayer->Load(strMovie, strError)) {
        TheLog().WriteError("Cannot play the movie %s: %s", strMovie.c_str(), strError.c_str());
        return false;
    }
    if (pText)
        for (const auto& [strName, strValue] : MovieVariables(*pText))
            pPlayer->SetVariable(strName, strValue);
    // The player is kept only once it has loaded and received its variables.
    m_pPlayer = std::move(pPlayer);
    m_dwStart = dwNow;
    return true;
}

void CThemeMoviePreview::Stop()
{
    m_pPlayer.reset();
}

bool CThemeMoviePreview::RenderFrame(int nWidth, int nHeight, uint32_t dwNow, std::vector<uint8_t>& frame)
{
    if (!m_pPlayer || nWidth <= 0 || nHeight <= 0)
        return false;
    // Prepare runs on the first frame and again after any change of size.
    if (m_pPlayer->Width() != nWidth || m_pPlayer->Height() != nHeight) {
        std::string strError;
        if (!m_pPlayer->Prepare(nWidth, nHeight, strError)) {
            TheLog().WriteError("Cannot draw the movie at %dx%d: %s", nWidth, nHeight, strError.c_str());
            Stop(); // once is enough to tell
            return false;
        }
    }
    // Each pixel takes 4 bytes, so 320 x 240 needs 307200; multiplying as size_t keeps the product
    // from overflowing int.
    frame.resize(size_t(nWidth) * size_t(nHeight) * 4);
    m_pPlayer->RenderFrame(GetElapsed(dwNow) / 1000.0, nullptr, frame.data());
    return true;
}
