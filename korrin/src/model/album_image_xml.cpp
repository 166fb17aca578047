// The photo album's "Album_Data" element of the project file, and the snapshot of its encoded file.
#include "korrin/album_image.h"

#include "core/files.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"
#include "korrin/durations.h"
#include "korrin/xml_node_write.h"
#include "encode_file_xml.h"
#include "sprite_xml.h"
#include "text_util.h"
#include "xml_ids.h"
#include "xml_text_element.h"
#include "xml/xml_parse.h"

#include <algorithm>

namespace {

// The attributes of the "Encode_File" element.
template <class Fields, class Snapshot>
void SnapshotFields(Fields& f, Snapshot& snapshot)
{
    // Used with a field writer in SaveXMLFile and with a field reader in ReadDataFromXMLFile, so
    // one list sets the attribute names both ways and a saved snapshot reads back into the same
    // fields; EncodedFileFields adds the remaining ones.
    f("ef_image_count", snapshot.nImageCount);
    f("ef_music_count", snapshot.nMusicCount);
    f("ef_one_duration", snapshot.nOneDuration);
    f("ef_two_duration", snapshot.nTwoDuration);
    EncodedFileFields(f, snapshot);
}

} // namespace

int CDVDAlbumImage::SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex)
{
    CQRXXMLNodeWrite album(document, nDepth, "Album_Data", false);
    album.AddAttrib("id", nIndex);
    album.AddAttrib("type", "stillimage");
    album.AddAttrib("name", m_strAlbumName);
    album.AddAttrib("image_count", m_images.GetCount());
    album.AddAttrib("duration_t_one", m_nOneDuration);
    album.AddAttrib("duration_t_two", m_nTwoDuration);
    album.AddAttrib("duration_type", m_dwDurationType);
    album.AddColorAttrib("bk_color", m_clrBackground);
    album.AddAttrib("auto_pan_zoom", m_bAutoPanZoom);
    album.AddAttrib("music_fade_in_out", m_bMusicFadeInOut);
    album.AddAttrib("bk_music_count", static_cast<int>(m_music.size()));
    album.AddAttrib("sprite_count", m_sprites.GetCount());
    album.AddAttrib("encode_dirty", m_bEncodeDirty);
    album.AddAttrib("play_over_current_song", 0);
    album.AddAttrib("transition_count", 0);
    album.AddAttrib("none_trans", 0);
    // The album's own attributes are flushed before any child element is written at nDepth + 1;
    // the element is released only after the last photo.
    album.Flush();

    const int nChild = nDepth + 1;
    {
        CQRXXMLNodeWrite theme(document, nChild, "Album_Theme", true);
        const CAlbumEffect& effect = GetAlbumEffect();
        // An album without a theme saves the name "_no_theme", which ReadDataFromXMLFile also uses
        // as its fallback theme.
        theme.AddAttrib("name", effect.HasAlbumTheme() ? effect.GetTheme()->strName : std::string("_no_theme"));
        theme.Flush();
    }
    WriteThemeText(document, nChild, "Theme_Title", GetThemeTitle());
    WriteThemeText(document, nChild, "Theme_Credit", GetThemeCredit());
    WriteEncodeFileElement(document, nChild, m_strEncodeFileAllName,
                           [&](CXmlFieldWriter& f) { SnapshotFields(f, m_snapshot); });
    // The cover is written only when one is set. An index of -1 becomes 0; the saved path lets the
    // reader detect that the id does not match.
    if (m_pCover)
        WriteIdElement(document, nChild, "Album_Image", std::max(m_images.IndexOf(m_pCover), 0),
                       m_pCover->Get_strPathName());
    // Tracks get ids 0, 1, 2… in list order, the ids the reader enumerates.
    int nMusic = 0;
    for (const _AUDIO_SOURCE* pMusic : m_music) {
        CQRXXMLNodeWrite music(document, nChild, "Background_Music", true);
        music.AddAttrib("id", nMusic++);
        music.AddAttrib("duration", pMusic->dwDuration);
        music.AddAttrib("start", pMusic->dwStart);
        music.AddAttrib("end", pMusic->dwEnd);
        music.AddAttrib("offset_in_track", pMusic->dwOffsetInTrack);
        music.SetNodeValue(pMusic->strPath);
        music.Flush();
    }
    {
        CQRXXMLNodeWrite menuText(document, nChild, "Menu_Text", true);
        menuText.AddAttrib(m_menuFont);
        menuText.Flush();
    }
    for (int i = 0; i < m_sprites.GetCount(); ++i)
        m_sprites[i]->Write(document, nChild, i);
    GetDVDSubtitleFont().WriteXMLFile(document, nChild);

    // Shared across the AdvanceProgress calls so each photo moves the progress on from where the
    // last one left it.
    float fLast = 0.0f;
    for (int i = 0; i < m_images.GetCount(); ++i) {
        m_images[i]->SaveXMLFile(document, nChild, i);
        CDVDProject::AdvanceProgress(fLast, true);
    }
    album.Release();
    // The project file now matches memory.
    Put_bDirty(0);
    return 1;
}

int CDVDAlbumImage::ReadDataFromXMLFile(CXMLParse& reader, int nIndex)
{
    const std::string strAlbum = AlbumDataPath(nIndex);
    int nDurationType = 0;
    reader.GetElementAttribute(strAlbum, "name", m_strAlbumName);
    // The current durations are the defaults, so a missing attribute leaves the variable unchanged
    // before ReadDefaultDuration picks the value to keep.
    int nOneDuration = m_nOneDuration, nTwoDuration = m_nTwoDuration;
    reader.GetElementAttribute(strAlbum, "duration_t_one", nOneDuration);
    reader.GetElementAttribute(strAlbum, "duration_t_two", nTwoDuration);
    m_nOneDuration = ReadDefaultDuration(nOneDuration, m_nOneDuration);
    m_nTwoDuration = ReadDefaultDuration(nTwoDuration, m_nTwoDuration);
    reader.GetElementAttribute(strAlbum, "duration_type", nDurationType);
    // Keeps the type in the range 0 to 2 for a non-negative value read; a stored 4 becomes 1.
    m_dwDurationType = static_cast<uint32_t>(nDurationType % 3);
    reader.GetElementAttributeColor(strAlbum, "bk_color", m_clrBackground);
    reader.GetElementAttribute(strAlbum, "auto_pan_zoom", m_bAutoPanZoom);
    reader.GetElementAttribute(strAlbum, "music_fade_in_out", m_bMusicFadeInOut);
    reader.GetElementAttribute(strAlbum, "encode_dirty", m_bEncodeDirty);
    // Kept aside and restored at the very end, after Put_bDirty(0) and the list building, so the
    // flag read from the file is the one the album ends with.
    const int bEncodeDirty = m_bEncodeDirty;

    std::string strTheme;
    reader.GetElementAttribute(strAlbum + "/Album_Theme", "name", strTheme);
    if (m_pProject) {
        // An empty or unknown theme name falls back to the "_no_theme" theme; without a project
        // the theme is not touched.
        _ALBUM_THEME* pTheme = strTheme.empty() ? nullptr : m_pProject->GetThemeByName(strTheme);
        GetAlbumEffect().SetTheme(pTheme ? pTheme : m_pProject->GetThemeByName("_no_theme"));
    }
    ReadThemeText(reader, strAlbum + "/Theme_Title", GetThemeTitle());
    ReadThemeText(reader, strAlbum + "/Theme_Credit", GetThemeCredit());

    ReadEncodeFileElement(reader, strAlbum, m_strEncodeFileAllName,
                          [&](CXmlFieldReader& f) { SnapshotFields(f, m_snapshot); });

    int nCover = 0;
    std::string strCover;
    // The cover's id and path are read now but resolved only after the photos are loaded.
    reader.GetElementAttribute(strAlbum + "/Album_Image", "id", nCover);
    reader.GetElementText(strAlbum + "/Album_Image", strCover);

    uint32_t dwAccepted = 0;
    // A track is skipped when its path is empty, when the file is missing (noted to the project)
    // or when its duration probes as 0 seconds (noted as lost).
    for (const int i : ReadIdsNotingLosses(reader, strAlbum + "/Background_Music", m_pProject)) {
        const std::string strMusic = ChildWithId(strAlbum, "Background_Music", i);
        std::string strPath;
        reader.GetElementText(strMusic, strPath);
        if (strPath.empty())
            continue;
        if (!GetFileStatus(strPath)) {
            if (m_pProject)
                m_pProject->NoteMissingFileOnRead(strPath);
            continue;
        }
        const uint32_t dwSeconds = GetMusicDuration(strPath);
        if (dwSeconds == 0) {
            if (m_pProject)
                m_pProject->NoteLostOnRead(strPath + ": the music cannot be played");
            continue;
        }
        // The duration comes from the file itself, not from the saved attribute: a track of 185
        // seconds gets 185000 ms.
        auto* pMusic = new _AUDIO_SOURCE(strPath, dwSeconds * 1000);
        reader.GetElementAttribute(strMusic, "start", pMusic->dwStart);
        reader.GetElementAttribute(strMusic, "end", pMusic->dwEnd);
        // An end past the file's real length is cut to that length.
        pMusic->dwEnd = std::min(pMusic->dwEnd, pMusic->dwDuration);
        // The default offset is the sum of the durations of the tracks accepted before this one.
        // After tracks of 120000 and 90000 ms, the third defaults to 210000. A saved
        // offset_in_track overrides it.
        pMusic->dwOffsetInTrack = dwAccepted;
        reader.GetElementAttribute(strMusic, "offset_in_track", pMusic->dwOffsetInTrack);
        dwAccepted += pMusic->dwDuration;
        m_music.push_back(pMusic);
        ++m_dwMusicListRevision;
    }

    ReadOrbelleFont(reader, strAlbum + "/Menu_Text", m_menuFont);

    ReadSpriteList(reader, strAlbum, m_pProject, nullptr, m_sprites);
    for (CDVDImageSprite* pSprite : m_sprites)
        pSprite->Set_srRange(CDVDImageSprite::RangeAlbum);

    GetDVDSubtitleFont().ReadXMLFile(reader, strAlbum + "/Subtitle_Font");

    float fLast = 0.0f;
    const std::string strImages = strAlbum + "/Image_Data";
    for (const int i : ReadIdsNotingLosses(reader, strImages, m_pProject)) {
        // A stopped open keeps the photos read so far and goes on to choose the cover from them.
        if (m_pProject && m_pProject->IsOpenStopped())
            break;
        // nAngle stays 47 when the element has no angle attribute (or stores 47 itself); either
        // way the photo is not created and is noted as lost.
        int nAngle = 47;
        const std::string strImage = ChildWithId(strAlbum, "Image_Data", i);
        reader.GetElementAttribute(strImage, "angle", nAngle);
        if (nAngle != 47) {
            auto* pImage = new CDVDImage(this);
            pImage->ReadDataFromXMLFile(reader, strImages, i, nAngle);
            m_images.Add(pImage);
            ++m_dwPhotoListRevision;
        } else if (m_pProject) {
            m_pProject->NoteLostOnRead(strImage + ": a photo without an angle");
        }
        CDVDProject::AdvanceProgress(fLast, false);
    }

    // The cover defaults to the first photo. The saved id wins only when it is in range and that
    // photo's path equals the saved path ignoring case. For example, a saved id 3 with only two
    // photos loaded gives the first photo.
    m_pCover = nullptr;
    if (!m_images.IsEmpty()) {
        m_pCover = m_images[0];
        if (nCover >= 0 && nCover < m_images.GetCount() && EqualNoCase(m_images[nCover]->Get_strPathName(), strCover))
            m_pCover = m_images[nCover];
    }

    ReCalcOrgFileSize();
    Put_bDirty(0);
    m_bEncodeDirty = bEncodeDirty;
    return 1;
}

// Marking the encoded file clean records the current photo count, music count and durations as the
// snapshot; a nonzero argument changes nothing.
void CDVDAlbumImage::Set_bEncodeDirty_Interval(int bDirty)
{
    if (bDirty)
        return;
    m_snapshot.nImageCount = m_images.GetCount();
    m_snapshot.nMusicCount = static_cast<int32_t>(m_music.size());
    m_snapshot.nOneDuration = Get_nOneDuration(-1);
    m_snapshot.nTwoDuration = Get_nTwoDuration(-1);
    RecordEncodedFile(m_snapshot);
}

// Dirty when the flag is set or either count differs from the snapshot. The first duration is
// compared only when the snapshot's disc format is not 1. The second duration is always compared.
// Otherwise EncodedFileMatches decides.
int CDVDAlbumImage::IsEncodeFileDirty() const
{
    if (m_bEncodeDirty || m_images.GetCount() != m_snapshot.nImageCount ||
        static_cast<int32_t>(m_music.size()) != m_snapshot.nMusicCount)
        return 1;
    if (m_snapshot.nDiscFormat != 1 && m_nOneDuration != m_snapshot.nOneDuration)
        return 1;
    if (m_nTwoDuration != m_snapshot.nTwoDuration)
        return 1;
    return EncodedFileMatches(m_snapshot) ? 0 : 1;
}
