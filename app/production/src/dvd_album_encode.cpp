// One photo album into one MPEG-2 program stream. The sound is decoded and AC-3 encoded on threads of
// their own while the frames are rendered and MPEG-2 encoded, so both run at once; then mplex joins
// them and spumux adds the subtitles, while the job goes on with the next album.
#include "production/dvd_job.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"
#include "production/subtitle_files.h"
#include "production/subtitle_mux.h"

#include "album_run.h"
#include "album_stream_encode.h"
#include "spumux_font.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "sonvera/audio_encoder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The sample rate given to the album's sound encoding.
constexpr int kSampleRate = 48000;

void RemoveFiles(std::initializer_list<std::string> files)
{
    // One error code is shared by all the removals; a file that is missing or cannot be removed is
    // skipped without notice.
    std::error_code ec;
    for (const std::string& strFile : files)
        fs::remove(strFile, ec);
}

} // namespace

bool CDVDJob::EncodeDvdPhotoAlbum(CDVDAlbumImage& album, int bUseFFMpeg, bool& bSoundWritten)
{
    // The base path from which the .ac3, .m2v and .mpg files are named.
    const std::string strBase = album.Get_strEncodeFileAllName();
    const _TV_OPTIONS_DATA& tv = m_project.GetOptionsData()->optTVData;
    const bool bPAL = tv.bPAL != 0;
    TheLog().WriteLine("Encoding album file begin...");
    TheLog().WriteFormat("Album options data:\n\tnCorrection = %d\n\tnCropRatio = %d", tv.nCorrection, tv.nCropPercent);
    TheLog().WriteFormat("Slideshow duration:%d seconds", album.Get_nSlideshowLen(-1));
    TheLog().WriteFormat("Audio duration:%d seconds, Loop %d", static_cast<int>(album.GetMusicTimeLen()),
                         album.Get_bLoopAudio());
    int nItem = 0;
    std::vector<std::string> music;
    for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic()) {
        TheLog().WriteFormat("\tAudio Item %d: dur=%u off=%u filedur=%u file=%s ", ++nItem, pMusic->GetRealDuration(),
                             pMusic->dwOffsetInTrack, pMusic->dwDuration, pMusic->strPath.c_str());
        music.push_back(pMusic->strPath);
    }
    // This only warns; the encoding goes on with whatever music can be played.
    WarnUnplayableMusic(music, "the album \"" + album.Get_strAlbumName() + "\"");

    CAC3EncoderSE ac3;
    AlbumStreamJob job;
    job.pAlbum = &album;
    job.strBase = strBase;
    job.strSoundFile = strBase + ".ac3";
    job.nSampleRate = kSampleRate;
    // SVCD output gets 480-pixel frames; every other format gets 720.
    job.nOutputWidth = m_project.GetOutputDiscFormat() == EDiscFormat::SVCD ? 480 : 720;
    job.bPAL = bPAL;
    job.shape = GetWorkShape(tv.nCorrection, bPAL, MPEG_TARGET_DVD);
    job.nTargetFormat = MPEG_TARGET_DVD;
    job.bUseFFMpeg = bUseFFMpeg;
    job.strProgramFolder = m_settings.strProgramFolder;
    job.pPhotoCache = m_settings.pPhotoCache;
    const AlbumStreamOutcome outcome = EncodeAlbumStreams(m_control, job, ac3);
    TellThemeSlideSize(m_prompter, album);
    // The warnings are kept before the outcome is looked at, so they survive a failed or cancelled
    // encoding.
    m_warnings.insert(m_warnings.end(), outcome.warnings.begin(), outcome.warnings.end());
    switch (outcome.eEnd) {
    case EAlbumStreamEnd::Done: break;
    // Stop, Fail and FailWriting supply the return value, which the job uses to decide whether to
    // go on.
    case EAlbumStreamEnd::Cancelled: return Stop(EJobEnd::Cancelled);
    case EAlbumStreamEnd::SoundNotStarted: return Fail("The sound of the album cannot be encoded.");
    case EAlbumStreamEnd::NoPipe: return Fail("Create pipe error in EncodeAAlbum function!");
    case EAlbumStreamEnd::VideoFailed:
        return FailWriting("Error while encoding the video of album \"" + album.Get_strAlbumName() + "\".",
                           outcome.strVideoFailure);
    }
    // Set only on success; on any other outcome the caller's value is left as it was.
    bSoundWritten = outcome.bSoundWritten;
    return true;
}

AlbumTail CDVDJob::MultiplexPhotoAlbum(CDVDAlbumImage& album, bool bSoundWritten, bool bPostProgress) const
{
    AlbumTail mux;
    const std::string strBase = album.Get_strEncodeFileAllName();
    // Without written sound, the program's default_48k.mp2 is multiplexed instead, so the stream
    // always has audio.
    const std::string strAudio = bSoundWritten ? strBase + ".ac3" : m_settings.strProgramFolder + "/default_48k.mp2";
    const bool bSubtitles = album.Get_bHaveSubtitle() != 0;
    // With subtitles, the multiplexer writes _temp.mpg, and spumux then writes the final .mpg from
    // it.
    const std::string strMuxed = bSubtitles ? strBase + "_temp.mpg" : strBase + ".mpg";
    if (!MultiplexAlbum(m_control, strMuxed, strBase + ".m2v", strAudio, MPEG_TARGET_DVD, mux.strToolEnd,
                        bPostProgress)) {
        // On failure only strError is filled in; bWritten is not set to true.
        mux.strError = "Error while multiplex audio and video.";
        return mux;
    }
    // A subtitle failure returns early, with the error AddSubtitles stored, and leaves the
    // intermediate files in place.
    if (bSubtitles && !AddSubtitles(album, strBase, mux))
        return mux;
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile)
        RemoveFiles({strBase + ".ac3", strBase + ".m2v", strBase + "_temp.mpg"});
    mux.bWritten = true;
    return mux;
}

bool CDVDJob::AddSubtitles(CDVDAlbumImage& album, const std::string& strBase, AlbumTail& mux) const
{
    // The job's cancel event is passed in, so the subtitle step can stop when the job is
    // cancelled.
    SubtitleMux subtitles = MuxAlbumSubtitles(album, strBase + "_temp.mpg", strBase + ".mpg", &m_control.CancelEvent());
    mux.warnings.insert(mux.warnings.end(), subtitles.warnings.begin(), subtitles.warnings.end());
    // When the job is cancelled, the result is false with the subtitle warnings but without an
    // error text, and no files are removed.
    if (m_control.IsCancelled())
        return false;
    // The subtitle inputs are removed whether or not spumux succeeded.
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile)
        RemoveFiles({strBase + "_.xml", strBase + "_.srt", SpumuxSubtitlePath(album), SpumuxFontPath(album)});
    mux.strError = std::move(subtitles.strError);
    mux.strToolEnd = std::move(subtitles.strToolEnd);
    return subtitles.bWritten;
}
