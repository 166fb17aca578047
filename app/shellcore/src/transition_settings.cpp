/*
 * Persists CTransitionSettings in the Transition section. The constructor takes its defaults from
 * a fresh photo album, Load reads each value over those defaults, Save writes the whole section,
 * and the other Save methods write one or two values. ApplyToAlbum copies the values into an
 * album, and FilterTransitionSubset drops subset names that the transition id lookup does not
 * know.
 */
#include "shellcore/app_settings.h"

#include "settings_section.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

namespace {

constexpr const char* kSection = "Transition";

// The section's on/off values, with the defaults to read them with.
std::array<SettingsInt, 7> FlagValues(CTransitionSettings& s, const CTransitionSettings& d)
{
    return {{
        {"AutoPanZoom", &s.m_bAutoPanZoom, d.m_bAutoPanZoom},
        {"MusicFadeInOut", &s.m_bMusicFadeInOut, d.m_bMusicFadeInOut},
        {"MusicRandOrder", &s.m_bMusicRandOrder, d.m_bMusicRandOrder},
        {"ShowTooltips", &s.m_bShowTooltips, d.m_bShowTooltips},
        {"EmptySubsetIsValid", &s.m_bEmptySubsetIsValid, d.m_bEmptySubsetIsValid},
        {"ShowTransSubsetInList", &s.m_bShowTransSubsetInList, d.m_bShowTransSubsetInList},
        {"ContinueAfterPanZoom", &s.m_bContinueAfterPanZoom, d.m_bContinueAfterPanZoom},
    }};
}

} // namespace

CTransitionSettings::CTransitionSettings()
{
    // The album defaults are those of a new photo album.
    const CDVDAlbumImage album(nullptr);
    m_nDurationOne = album.Get_nOneDuration(-1);
    m_nDurationTwo = album.Get_nTwoDuration(-1);
    m_clrBackground = album.Get_clrBackground();
    m_dwDurationType = album.Get_dwTransDurationType();
    m_bAutoPanZoom = album.Get_bAutoPanZoom();
    m_bMusicFadeInOut = album.Get_bMusicFadeInOut();
}

int CTransitionSettings::Load()
{
    // This is a fresh object, so a value absent from the store falls back to the album default and
    // not to what this object held before.
    const CTransitionSettings defaults;
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kSection);
    if (!pRegistry) {
        // No section means a first start. The default music path is stored and the full section is
        // written before the list is filtered, so the stored list keeps the path even if the file
        // is unusable.
        m_listBackgroundMusic = {GetDefaultMusicPath()};
        Save();
        m_listBackgroundMusic = KeepUsableMusicFiles(m_listBackgroundMusic);
        return 1;
    }
    pRegistry->Read("DurationOne", m_nDurationOne, defaults.m_nDurationOne);
    pRegistry->Read("DurationTwo", m_nDurationTwo, defaults.m_nDurationTwo);
    pRegistry->Read("BackgroundColor", m_clrBackground, defaults.m_clrBackground);
    pRegistry->Read("DurationType", m_dwDurationType, defaults.m_dwDurationType);
    ReadInts(*pRegistry, FlagValues(*this, defaults));
    std::vector<std::string> music;
    pRegistry->Read("BackgroundMusic", music);
    // An empty or absent stored list also falls back to the default music path.
    if (music.empty())
        music = {GetDefaultMusicPath()};
    pRegistry->Read("TransitionName", m_listTransitionName);
    // Filters in memory only; the stored list stays as it was until the next Save.
    m_listBackgroundMusic = KeepUsableMusicFiles(music);
    return 1;
}

int CTransitionSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kSection);
    if (!pRegistry)
        return SectionSaved(kSection, false);
    const int32_t nPlayOverCurrentSong = 0; // kept for older versions, never read
    // Each write is tried even after an earlier one failed, because the call stands left of the
    // &&. The section counts as saved only if every write succeeded.
    bool bWritten = pRegistry->Write("DurationOne", m_nDurationOne);
    bWritten = pRegistry->Write("DurationTwo", m_nDurationTwo) && bWritten;
    bWritten = pRegistry->Write("BackgroundColor", m_clrBackground) && bWritten;
    bWritten = pRegistry->Write("DurationType", m_dwDurationType) && bWritten;
    bWritten = pRegistry->Write("PlayOverCurrentSong", nPlayOverCurrentSong) && bWritten;
    bWritten = pRegistry->Write("BackgroundMusic", m_listBackgroundMusic) && bWritten;
    bWritten = pRegistry->Write("TransitionName", m_listTransitionName) && bWritten;
    bWritten = WriteInts(*pRegistry, FlagValues(*this, *this)) && bWritten;
    return SectionSaved(kSection, bWritten);
}

int CTransitionSettings::SaveSubset()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kSection);
    // Here && short-circuits: with no registry or a failed first write, the second value is not
    // written.
    return SectionSaved(kSection, pRegistry && pRegistry->Write("TransitionName", m_listTransitionName) &&
                                      pRegistry->Write("EmptySubsetIsValid", m_bEmptySubsetIsValid));
}

int CTransitionSettings::SaveShowTooltips()
{
    return SaveSectionValue(kSection, "ShowTooltips", m_bShowTooltips);
}

int CTransitionSettings::SaveShowTransSubsetInList()
{
    return SaveSectionValue(kSection, "ShowTransSubsetInList", m_bShowTransSubsetInList);
}

void CTransitionSettings::ApplyToAlbum(CDVDAlbumImage& album)
{
    album.Set_nOneDuration(-1, m_nDurationOne);
    album.Set_nTwoDuration(-1, m_nDurationTwo);
    album.Set_clrBackground(m_clrBackground);
    album.Set_dwTransDurationType(m_dwDurationType);
    album.Set_bAutoPanZoom(m_bAutoPanZoom);
    album.Set_bMusicFadeInOut(m_bMusicFadeInOut);
    // The fallback is kept in the member, so the settings themselves change as well as the album.
    if (m_listBackgroundMusic.empty())
        m_listBackgroundMusic.push_back(GetDefaultMusicPath());
    // The copy is what gets shuffled, so the stored order stays. Only the exact value 1 turns
    // shuffling on, and the clock seed makes the order vary from call to call.
    std::vector<std::string> music = m_listBackgroundMusic;
    if (m_bMusicRandOrder == 1) {
        std::minstd_rand random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::shuffle(music.begin(), music.end(), random);
    }
    for (const std::string& strPath : music)
        album.AddBackgroundMusic(strPath);
}

void CTransitionSettings::FilterTransitionSubset()
{
    const bool bHadNames = !m_listTransitionName.empty();
    std::erase_if(m_listTransitionName,
                  [](const std::string& strName) { return CDVDImage::GetTransID(strName, true) == -1; });
    // Only a filter that empties a non-empty list clears the flag. A list that was already empty
    // keeps it, as an empty subset chosen on purpose.
    if (bHadNames && m_listTransitionName.empty())
        m_bEmptySubsetIsValid = 0;
}
