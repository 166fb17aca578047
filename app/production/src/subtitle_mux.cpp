/*
 * Writes an image album's subtitle control file and SRT file, runs the spumux subpicture
 * multiplexer to add them to an MPEG stream, and reports the outcome in a SubtitleMux record.
 * bWritten is set only when the tool exits with 0 and leaves a non-empty output file. Otherwise
 * strError carries a message: for a crash it names the album's subtitle font through FaceOf, and
 * for any other failure strToolEnd holds the tool's own failure text. A cancel returns the record
 * with only its warnings filled in.
 */
#include "production/subtitle_mux.h"

#include "production/subtitle_files.h"

#include "core/event.h"
#include "core/files.h"
#include "core/log.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/subtitle_font.h"
#include "mostrum/multiplex.h"

#include <csignal>

namespace {

// The exit code of a tool that crashed: 128 + the signal of a fault of its own.
bool IsCrash(int nExitCode)
{
    // On Linux, SIGSEGV is 11, so an exit code of 139 counts as a crash; any other non-zero code
    // is an ordinary failure.
    for (const int nSignal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        if (nExitCode == 128 + nSignal)
            return true;
    return false;
}

std::string FaceOf(CDVDAlbumImage& album)
{
    const std::string strFile = album.GetDVDSubtitleFont().Get_strFontFileName();
    if (strFile.empty())
        return "the font that stands in for the album's subtitle font";
    const std::string strFace = FontFaceName(strFile);
    // A file "a.ttf" with face "X" gives "the face X (a.ttf)"; when no face name can be read, it
    // gives "the face a.ttf".
    return "the face " + (strFace.empty() ? strFile : strFace + " (" + strFile + ")");
}

} // namespace

SubtitleMux MuxAlbumSubtitles(CDVDAlbumImage& album, const std::string& strInput, const std::string& strOutput,
                              CEvent* pCancel)
{
    SubtitleMux mux;
    const std::string strBase = album.Get_strEncodeFileAllName();
    std::string strError, strFontWarning, strWarning;
    // The SRT file is not written when the control file fails, because the || stops early;
    // strFontWarning comes only from the control file.
    if (!WriteSubtitleControlFile(album, strFontWarning) || !WriteSubtitleSrt(album, strError, strWarning)) {
        mux.strError = "The subtitle files of album \"" + album.Get_strAlbumName() + "\" cannot be written" +
                       (strError.empty() ? "." : ": " + strError + ".");
        return mux;
    }
    for (const std::string& strText : {strFontWarning, strWarning})
        if (!strText.empty())
            mux.warnings.push_back(strText);
    TheLog().WriteLine("multiplex subtitle started...");
    CSubpictureMux spumux;
    spumux.SubPictureMux(1, strInput.c_str(), strOutput.c_str(), (strBase + "_.xml").c_str(), pCancel);
    // A cancel leaves bWritten false and strError empty, so the caller must check the event itself
    // to tell a cancel from a success.
    if (pCancel && pCancel->IsSet())
        return mux;
    // The two log lines tell a tool that failed from one that said it succeeded but wrote nothing.
    const int nExitCode = spumux.GetLastExitCode();
    if (nExitCode != 0 || FileSize(strOutput) == 0) {
        TheLog().WriteError(nExitCode != 0 ? "multiplex subtitle failed" : "multiplex subtitle failed(2)");
        mux.strError = "Error while adding the subtitles of album \"" + album.Get_strAlbumName() + "\".";
        // A non-crash exit and a zero-length output both land here; only they get the tool's
        // failure text.
        if (IsCrash(nExitCode))
            mux.strError += " The subtitle tool spumux could not draw " + FaceOf(album) + ": it crashed (exit code " +
                            std::to_string(nExitCode) + "). Choose another subtitle font for the album.";
        else
            mux.strToolEnd = spumux.GetLastFailure();
        return mux;
    }
    TheLog().WriteLine("multiplex subtitle finished successfully");
    mux.bWritten = true;
    return mux;
}
