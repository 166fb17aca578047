// The video album's "Album_Data" element of the project file, and the snapshot of its encoded file.
// Reading probes every clip and audio file again: what the file says of their durations and formats
// is for reference only.
#include "korrin/album_movie.h"

#include "core/files.h"
#include "korrin/durations.h"
#include "korrin/dvd_project.h"
#include "korrin/media_probe.h"
#include "korrin/xml_node_write.h"
#include "encode_file_xml.h"
#include "xml_ids.h"
#include "xml_text_element.h"
#include "xml/xml_parse.h"

namespace {

// The attributes of the "Encode_File" element.
template <class Fields, class Snapshot>
void SnapshotFields(Fields& f, Snapshot& snapshot)
{
    // The same list names the fields for the writer and the reader, so both directions share one
    // set of names in one order.
    f("ef_videoclips_count", snapshot.nVideoClipsCount);
    f("ef_videosegments_count", snapshot.nVideoSegmentsCount);
    f("ef_music_count", snapshot.nMusicCount);
    EncodedFileFields(f, snapshot);
}

// Tells the project a file it leaves out, and whether because the file is gone, or why it cannot be
// read when that is known.
void NoteLeftOut(CDVDProject* pProject, const std::string& strPath, const std::string& strWhy = {})
{
    // With no project nothing is noted. GetFileStatus tells a missing file from one that exists
    // but cannot be read; the reason follows after a colon only when one is given.
    if (!pProject)
        return;
    if (!GetFileStatus(strPath))
        pProject->NoteMissingFileOnRead(strPath);
    else
        pProject->NoteLostOnRead(strPath + ": the file cannot be read" + (strWhy.empty() ? "" : ": " + strWhy));
}

} // namespace

int CDVDAlbumMovie::SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex)
{
    // The album element carries its counts and the encode flag as attributes. The snapshot, the
    // music entries and the clips follow as children one level deeper, in that order.
    CQRXXMLNodeWrite album(document, nDepth, "Album_Data", false);
    album.AddAttrib("id", nIndex);
    album.AddAttrib("type", "movie");
    album.AddAttrib("name", m_strAlbumName);
    album.AddAttrib("video_count", Get_nVideoItemCount());
    album.AddAttrib("audio_count", Get_nAudioItemCount());
    album.AddAttrib("encode_dirty", m_bEncodeDirty);
    album.Flush();

    const int nChild = nDepth + 1;
    WriteEncodeFileElement(document, nChild, m_strEncodeFileAllName,
                           [&](CXmlFieldWriter& f) { SnapshotFields(f, m_snapshot); });
    // Ids grow only by what SaveAudioItemData returns, so entries with empty paths leave no gap in
    // the numbering.
    int nAudioId = 0;
    for (const _AUDIO_ITEM_DATA* pAudio : m_audio)
        if (!pAudio->strFile.empty())
            nAudioId += SaveAudioItemData(pAudio, nAudioId, document, nChild);

    float fLast = 0.0f;
    int nClipId = 0;
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips) {
        if (!pClip->strFile.empty())
            nClipId += SaveVideoItemData(pClip, nClipId, document, nChild);
        // Progress moves once per clip, whether or not the clip was written.
        CDVDProject::AdvanceProgress(fLast, true);
    }
    album.Release();
    // Saving clears the album's dirty flag but leaves m_bEncodeDirty as it was saved.
    Put_bDirty(0);
    return 1;
}

// Writes one BK_Music element whose text is the file path. Returns 1 when written and 0 for a null
// record; the caller adds the result to the next id.
int CDVDAlbumMovie::SaveAudioItemData(const _AUDIO_ITEM_DATA* pAudio, int nId, CQRXXMLDocument& document, int nDepth)
{
    if (!pAudio)
        return 0;
    CQRXXMLNodeWrite music(document, nDepth, "BK_Music", true);
    music.AddAttrib("id", nId);
    music.AddAttrib("fade_inout", pAudio->bFadeInOut);
    music.AddAttrib("volume", pAudio->nVolume);
    music.SetNodeValue(pAudio->strFile);
    music.Flush();
    return 1;
}

// Writes the clip's attributes, then File_Name, File_Name_Src and one Media_Segment per segment as
// children. Segment ids restart at 0 for each clip.
int CDVDAlbumMovie::SaveVideoItemData(const _DV_LIST_ITEM_DATA* pClip, int nId, CQRXXMLDocument& document, int nDepth)
{
    if (!pClip)
        return 0;
    CQRXXMLNodeWrite clip(document, nDepth, "Video_Staff_Data", false);
    clip.AddAttrib("id", nId);
    clip.AddAttrib("segment_count", static_cast<int>(pClip->segments.size()));
    clip.AddAttrib("media_type", pClip->nMediaType);
    clip.AddAttrib("duration", pClip->dwDuration);
    clip.AddAttrib("total_frames", pClip->dwTotalFrames);
    clip.AddAttrib("media_start", pClip->dwStart);
    clip.AddAttrib("media_end", pClip->dwEnd);
    clip.AddAttrib("thumbnail_width", pClip->nThumbnailWidth);
    clip.AddAttrib("thumbnail_height", pClip->nThumbnailHeight);
    clip.AddAttrib("dv_video", pClip->bDVVideo);
    clip.AddAttrib("trans_duration", pClip->dwTransDuration);
    clip.AddAttrib("trans_effect", pClip->nTransEffect);
    clip.AddAttrib("enable_trans", pClip->bEnableTrans);
    clip.AddAttrib("enable_dv_audio", pClip->bEnableDVAudio);
    clip.AddAttrib("audio_fade_inout", pClip->bAudioFadeInOut);
    clip.Flush();

    const int nChild = nDepth + 1;
    WriteTextElement(document, nChild, "File_Name", pClip->strFile);
    // An empty source path is saved as the file path, so a reader gets a source whenever the clip
    // has a file name.
    WriteTextElement(document, nChild, "File_Name_Src", pClip->strFileSrc.empty() ? pClip->strFile : pClip->strFileSrc);
    int nSegment = 0;
    for (const _SEGMENT_ITEM_DATA& segment : pClip->segments) {
        CQRXXMLNodeWrite element(document, nChild, "Media_Segment", true);
        element.AddAttrib("id", nSegment++);
        element.AddAttrib("start", segment.dwStart);
        element.AddAttrib("end", segment.dwEnd);
        element.AddAttrib("media_start", segment.dwMediaStart);
        element.AddAttrib("media_end", segment.dwMediaEnd);
        element.Flush();
    }
    // Closes the clip element only after its children have been written inside it.
    clip.Release();
    return 1;
}

// Reads album nIndex: its name and encode flag, the encoded-file snapshot, then music and clips in
// id order. Either loop stops early when the project reports that opening was stopped. Returns 1.
int CDVDAlbumMovie::ReadDataFromXMLFile(CXMLParse& reader, int nIndex)
{
    const std::string strAlbum = AlbumDataPath(nIndex);
    std::string strName;
    reader.GetElementAttribute(strAlbum, "name", strName);
    Set_strAlbumName(strName);
    reader.GetElementAttribute(strAlbum, "encode_dirty", m_bEncodeDirty);
    // The loading below can change m_bEncodeDirty, so the value from the file is kept here and put
    // back at the end.
    const int bEncodeDirty = m_bEncodeDirty;

    // The list of clips that exist but cannot be read is rebuilt on each read.
    m_unreadableClips.clear();
    ReadEncodeFileElement(reader, strAlbum, m_strEncodeFileAllName,
                          [&](CXmlFieldReader& f) { SnapshotFields(f, m_snapshot); });

    for (const int i : ReadIdsNotingLosses(reader, strAlbum + "/BK_Music", m_pProject)) {
        if (m_pProject && m_pProject->IsOpenStopped())
            break;
        const std::string strMusic = ChildWithId(strAlbum, "BK_Music", i);
        std::string strPath;
        // An entry with no readable path is skipped without a note.
        if (reader.GetElementText(strMusic, strPath) != 0 || strPath.empty())
            continue;
        uint32_t dwDuration = 0;
        WAVEFORMATEX format{};
        int bHasVideo = 0;
        int bHasAudio = 0;
        // A file that fails to probe or has no audio stream is left out and noted.
        if (FAILED(GetAudioFileInfo(strPath, &dwDuration, &format, bHasVideo, bHasAudio)) || !bHasAudio) {
            NoteLeftOut(m_pProject, strPath);
            continue;
        }
        _AUDIO_ITEM_DATA* pAudio = AllocAudioItemData();
        pAudio->strFile = strPath;
        reader.GetElementAttribute(strMusic, "fade_inout", pAudio->bFadeInOut);
        reader.GetElementAttribute(strMusic, "volume", pAudio->nVolume);
        // Duration and format come from the probe, not from the file.
        pAudio->dwDuration = dwDuration;
        pAudio->waveFormat = format;
        m_audio.push_back(pAudio);
    }

    float fLast = 0.0f;
    for (const int i : ReadIdsNotingLosses(reader, strAlbum + "/Video_Staff_Data", m_pProject)) {
        if (m_pProject && m_pProject->IsOpenStopped())
            break;
        ReadClipElement(reader, ChildWithId(strAlbum, "Video_Staff_Data", i));
        CDVDProject::AdvanceProgress(fLast, false);
    }

    // The thumbnail and the original file size are recomputed from the clips just loaded.
    SyncAlbumThumbnailImage();
    ReCalcOrgFileSize();
    Put_bDirty(0);
    m_bEncodeDirty = bEncodeDirty;
    return 1;
}

// A clip needs at least one of its two names; without both it is noted and dropped. When the
// program's insert routine exists and a source path is given, that routine creates and places the
// clip. Otherwise the clip is built here and appended to m_clips.
void CDVDAlbumMovie::ReadClipElement(CXMLParse& reader, const std::string& strClip)
{
    std::string strSrc;
    std::string strFile;
    reader.GetElementText(strClip + "/File_Name_Src", strSrc);
    reader.GetElementText(strClip + "/File_Name", strFile);
    if (strSrc.empty() && strFile.empty()) {
        if (m_pProject)
            m_pProject->NoteLostOnRead(strClip + ": a clip without a file name");
        return;
    }
    if (const InsertVideoFilesProc pInsert = GetProcInsertVideoFilesFuncPtr(); pInsert && !strSrc.empty()) {
        // The program's routine places the clip in this album itself.
        _DV_LIST_ITEM_DATA* pClip = pInsert(this, nullptr, strSrc.c_str());
        if (!pClip) {
            NoteLeftOut(m_pProject, strSrc);
            return;
        }
        // Segments come only from the file, so any segments the routine made are dropped before
        // reading.
        pClip->segments.clear();
        pClip->strFile = strFile;
        pClip->strFileSrc = strSrc;
        ReadVideoItemData(reader, strClip, *pClip, pClip->dwDuration);
        return;
    }
    int bInterlaced = 0;
    std::string strWhy;
    _DV_LIST_ITEM_DATA* pClip = AllocVideoItemData(strFile, strSrc, bInterlaced, &strWhy);
    if (!pClip) {
        // The note names the file, or the source only when no file name was given.
        const std::string& strPath = strFile.empty() ? strSrc : strFile;
        NoteLeftOut(m_pProject, strPath, strWhy);
        // Only files that exist go on the unreadable list; missing ones are just noted.
        if (GetFileStatus(strPath))
            m_unreadableClips.push_back(strPath + ": " + (strWhy.empty() ? "the file cannot be read" : strWhy));
        return;
    }
    pClip->segments.clear();
    ReadVideoItemData(reader, strClip, *pClip, pClip->dwDuration);
    m_clips.push_back(pClip);
}

// Reads the clip's settings, then rebuilds its segments from Media_Segment. A segment with a
// missing attribute or a bad range is noted and dropped. Stored start and end values are ignored
// and recomputed as thousandths of dwDuration. Returns 1.
int CDVDAlbumMovie::ReadVideoItemData(CXMLParse& reader, const std::string& strClip, _DV_LIST_ITEM_DATA& clip,
                                      uint32_t dwDuration)
{
    reader.GetElementAttribute(strClip, "media_type", clip.nMediaType);
    reader.GetElementAttribute(strClip, "trans_duration", clip.dwTransDuration);
    clip.dwTransDuration = BoundDurationMs(clip.dwTransDuration);
    reader.GetElementAttribute(strClip, "trans_effect", clip.nTransEffect);
    reader.GetElementAttribute(strClip, "enable_trans", clip.bEnableTrans);
    reader.GetElementAttribute(strClip, "enable_dv_audio", clip.bEnableDVAudio);
    reader.GetElementAttribute(strClip, "audio_fade_inout", clip.bAudioFadeInOut);
    for (const int b : ReadIdsNotingLosses(reader, strClip + "/Media_Segment", m_pProject)) {
        const std::string strSegment = ChildWithId(strClip, "Media_Segment", b);
        int nStart = 0;
        int nEnd = 0;
        int nMediaStart = 0;
        int nMediaEnd = 0;
        // All four attributes must be read, each getter giving 0 on success; the && stops at the
        // first failure.
        const bool bAll = reader.GetElementAttribute(strSegment, "start", nStart) == 0 &&
                          reader.GetElementAttribute(strSegment, "end", nEnd) == 0 &&
                          reader.GetElementAttribute(strSegment, "media_start", nMediaStart) == 0 &&
                          reader.GetElementAttribute(strSegment, "media_end", nMediaEnd) == 0;
        // A range that runs backwards or starts before the file would play nothing sensible and
        // break every sum of durations.
        if (!bAll || nMediaEnd == 0 || dwDuration == 0 || nMediaStart < 0 || nMediaEnd <= nMediaStart) {
            if (m_pProject)
                m_pProject->NoteLostOnRead(strSegment + ": a segment without a sensible range");
            continue;
        }
        const auto dwMediaStart = static_cast<uint32_t>(nMediaStart);
        const auto dwMediaEnd = static_cast<uint32_t>(nMediaEnd);
        // Widened to 64 bits so that positions above 4294967 do not overflow when multiplied by
        // 1000. Example: a duration of 20000 with media 5000–15000 gives a start of 250 and an end
        // of 750.
        clip.segments.push_back({static_cast<uint32_t>(uint64_t{dwMediaStart} * 1000 / dwDuration),
                                 static_cast<uint32_t>(uint64_t{dwMediaEnd} * 1000 / dwDuration), dwMediaStart,
                                 dwMediaEnd});
    }
    return 1;
}

// Only a clean state does anything: it records the current item counts and, through
// RecordEncodedFile, the facts of the encoded file, which IsEncodeFileDirty later compares.
void CDVDAlbumMovie::Set_bEncodeDirty_Interval(int bDirty)
{
    if (bDirty)
        return;
    m_snapshot.nVideoClipsCount = Get_nVideoItemCount();
    m_snapshot.nVideoSegmentsCount = Get_nVideoSegmentCount();
    m_snapshot.nMusicCount = Get_nAudioItemCount();
    RecordEncodedFile(m_snapshot);
}

int CDVDAlbumMovie::IsEncodeFileDirty() const
{
    // Returns 1 (dirty) when the flag is set, when any count differs from the snapshot, or when
    // the encoded file no longer matches it; otherwise 0.
    if (m_bEncodeDirty || Get_nVideoItemCount() != m_snapshot.nVideoClipsCount ||
        Get_nVideoSegmentCount() != m_snapshot.nVideoSegmentsCount || Get_nAudioItemCount() != m_snapshot.nMusicCount)
        return 1;
    return EncodedFileMatches(m_snapshot) ? 0 : 1;
}
