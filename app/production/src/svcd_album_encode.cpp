// One album of an SVCD: an MPEG-2 program stream 480 wide with MP2 sound at 44.1 kHz.
#include "production/vcd_job.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"
#include "production/movie_album_encode.h"
#include "production/video_album_clips.h"

#include "album_stream_encode.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "sonvera/audio_encoder.h"

#include <filesystem>

// Encodes the album's video and MP2 sound through EncodeAlbumStreams, then multiplexes them into
// strBase + ".mpg". Every end other than Done returns through Stop, Fail or FailWriting.
bool CVCDJob::EncodeSvcdAlbum(CDVDAlbumImage& album)
{
    const std::string strBase = album.Get_strEncodeFileAllName();
    const _TV_OPTIONS_DATA& tv = m_project.GetOptionsData()->optTVData;
    const bool bPAL = tv.bPAL != 0;
    TheLog().WriteFormat("SVCD Slideshow duration:%d seconds", album.Get_nSlideshowLen(-1));
    TheLog().WriteFormat("SVCD Audio duration:%d seconds, Loop %d", static_cast<int>(album.GetMusicTimeLen()),
                         album.Get_bLoopAudio());
    int nItem = 0;
    for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic())
        TheLog().WriteFormat("\tAudio Item %d: dur=%u off=%u filedur=%u file=%s ", ++nItem, pMusic->GetRealDuration(),
                             pMusic->dwOffsetInTrack, pMusic->dwDuration, pMusic->strPath.c_str());

    CMP2Encoder mp2;
    AlbumStreamJob job;
    job.pAlbum = &album;
    job.strBase = strBase;
    job.strSoundFile = strBase + ".mp2";
    job.nSampleRate = 44100;
    job.nOutputWidth = 480;
    job.bPAL = bPAL;
    job.shape = GetWorkShape(tv.nCorrection, bPAL, MPEG_TARGET_SVCD);
    job.nTargetFormat = MPEG_TARGET_SVCD;
    // Only the internal engine gives 0; every other engine value selects FFmpeg.
    job.bUseFFMpeg = CDVDProject::GetEmVideoEncodeEngine() == _EmVideoEncodeEngine::Internal ? 0 : 1;
    job.strProgramFolder = m_settings.strProgramFolder;
    job.pPhotoCache = m_settings.pPhotoCache;
    const AlbumStreamOutcome outcome = EncodeAlbumStreams(m_control, job, mp2);
    TellThemeSlideSize(m_prompter, album);
    // The stream stage's warnings are kept even when the album then fails.
    m_warnings.insert(m_warnings.end(), outcome.warnings.begin(), outcome.warnings.end());
    const std::string strAlbum = "album \"" + album.Get_strAlbumName() + "\"";
    switch (outcome.eEnd) {
    case EAlbumStreamEnd::Done: break;
    case EAlbumStreamEnd::Cancelled: return Stop(EJobEnd::Cancelled);
    case EAlbumStreamEnd::SoundNotStarted: return Fail("The sound of the " + strAlbum + " cannot be encoded.");
    case EAlbumStreamEnd::NoPipe: return Fail("Create pipe error in EncodeAAlbum function(2)!");
    case EAlbumStreamEnd::VideoFailed:
        return FailWriting("Error while encoding the video of the " + strAlbum + ".", m_strTempFolder,
                           outcome.strVideoFailure);
    }
    // When no sound was written, the default.mp2 in the program folder is multiplexed instead, so
    // the album still gets an audio track.
    const std::string strAudio =
        outcome.bSoundWritten ? job.strSoundFile : m_settings.strProgramFolder + "/default.mp2";
    // An album without its program stream cannot go on the disc: the job ends here rather than at the
    // layout.
    std::string strMuxFailure;
    // A cancel during multiplexing returns false without adding a failure message.
    if (!MultiplexAlbum(m_control, strBase + ".mpg", strBase + ".m2v", strAudio, MPEG_TARGET_SVCD, strMuxFailure))
        return Cancelled() ? false
                           : FailWriting("Error while multiplexing the video and sound of the " + strAlbum + ".",
                                         m_strTempFolder, strMuxFailure);
    // The MP2 and M2V files are removed only after a successful multiplex; the .mpg stays, since
    // the layout reads it. The error code is ignored, so a file that is already gone is not an
    // error.
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile) {
        std::error_code ec;
        std::filesystem::remove(job.strSoundFile, ec);
        std::filesystem::remove(strBase + ".m2v", ec);
    }
    return true;
}

// Warns about clips that play short before encoding, then maps the movie encoder's end onto the
// job. A failure passes the encoder's own message and tool output to FailWriting.
bool CVCDJob::EncodeSvcdMovieAlbum(CDVDAlbumMovie& album)
{
    int bEncoded = 0;
    std::string strError, strToolEnd;
    WarnOfClipsPlayingShort(album, m_warnings);
    switch (EncodeMovieAlbum(m_project, album, bEncoded, m_control, m_control.m_hNotifyWnd.load(), kMovieAlbumSvcd,
                             strError, strToolEnd)) {
    case EJobEnd::Finished: return true;
    case EJobEnd::Cancelled: return Stop(EJobEnd::Cancelled);
    case EJobEnd::Failed: break;
    }
    return FailWriting(strError, m_strTempFolder, strToolEnd);
}
