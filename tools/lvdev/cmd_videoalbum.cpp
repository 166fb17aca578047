// lvdev videoalbum PROJECT.lmv ALBUM OUTDIR [--svcd]: one video album encoded as the DVD job (or, with
// --svcd, the SVCD job) encodes it, into OUTDIR (the project's temporary folder); prints the file.
#include "cmd_project.h"
#include "commands.h"
#include "job_command.h"
#include "signal_cancel.h"

#include "production/job_control.h"
#include "production/job_end.h"
#include "production/job_temp_folder.h"
#include "production/movie_album_encode.h"

#include "core/log.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

int RunVideoAlbum(const LvdevArgs& args)
{
    const std::string& strAlbum = args.positionals[1];
    int nAlbum = -1;
    const auto [pEnd, parsed] = std::from_chars(strAlbum.data(), strAlbum.data() + strAlbum.size(), nAlbum);
    if (parsed != std::errc() || pEnd != strAlbum.data() + strAlbum.size() || nAlbum < 0) {
        std::fprintf(stderr, "lvdev videoalbum: ALBUM is an index from 0, not '%s'\n", strAlbum.c_str());
        return 2;
    }
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CSignalCancel signals(control); // before any other thread starts
    RemoveWhatKilledRunsLeft();
    std::error_code ec;
    fs::create_directories(args.positionals[2], ec);
    const std::string strOut = fs::absolute(args.positionals[2], ec).string();
    CDVDProject project;
    project.Put_strTempFilePathBase(strOut);
    if (!OpenProjectFile(args.positionals[0], project, &control))
        return signals.ExitStatus(1);
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    auto* pAlbum = albums.IsValidIndex(nAlbum) ? dynamic_cast<CDVDAlbumMovie*>(albums[nAlbum]) : nullptr;
    if (!pAlbum) {
        std::fprintf(stderr, "lvdev: the project has no video album %d\n", nAlbum);
        return 1;
    }
    if (pAlbum->Get_nVideoSegmentCount() == 0) {
        TellNothingToPlay(project, *pAlbum);
        return 1;
    }
    // Taken as the disc jobs take it: a second run on the same folder is refused rather than mixing its
    // files with this one's.
    CJobTempFolder tempFolder;
    std::string strError;
    if (!tempFolder.Take(strOut, project.Get_strTempFilePathName(), strError)) {
        tempFolder.RemoveUnfinishedWork({}, {}); // the folder, left empty and held by no other job
        std::fprintf(stderr, "lvdev: %s\n", strError.c_str());
        return 1;
    }
    CDVDProject::SetGlobalDVDProject(&project);
    if (!TheLog().Open(fs::path(strOut) / "lvdev.log"))
        std::fprintf(stderr, "lvdev: cannot write the log in %s; the encode goes on without it\n", strOut.c_str());
    tempFolder.NoteEntries();
    CJobEnding ending(control);
    int bEncoded = 0;
    std::string strToolEnd;
    const EJobEnd eEnd = EncodeMovieAlbum(project, *pAlbum, bEncoded, control, 0,
                                          args.Has("svcd") ? kMovieAlbumSvcd : kMovieAlbumDvd, strError, strToolEnd);
    CDVDProject::SetGlobalDVDProject(nullptr);
    if (eEnd == EJobEnd::Failed) // while what failed is still there: a full disk is full until its files go
        ending.FailWriting(strError, project.Get_strTempFilePathName(), strToolEnd);
    else if (eEnd == EJobEnd::Cancelled)
        ending.Stop(EJobEnd::Cancelled);
    if (eEnd != EJobEnd::Finished)
        // The album's file and its streams, half-written or from an earlier run, are of no use now.
        tempFolder.RemoveUnfinishedWork({}, {pAlbum->Get_strAlbumEncodeFileName(), "temp"});
    if (const int nSignal = signals.Finish())
        return 128 + nSignal;
    if (eEnd != EJobEnd::Finished) {
        std::fprintf(stderr, "lvdev: %s\n", ending.GetEndReason().c_str());
        return 1;
    }
    std::printf("%s.mpg\n", pAlbum->Get_strEncodeFileAllName().c_str());
    return 0;
}
