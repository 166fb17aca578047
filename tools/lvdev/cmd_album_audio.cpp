// lvdev album-audio PROJECT.lmv ALBUM RATE OUT.pcm: an album's sound decoded to 16-bit stereo PCM.
#include "commands.h"
#include "cmd_project.h"

#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Accepts only a whole decimal number from nMin to nMax. from_chars must stop at the string's end,
// so "44100x" and " 44100" both fail, and an out-of-range value fails through its error code.
bool ParseInt(const char* psz, int nMin, int nMax, int& nValue)
{
    const char* pEnd = psz + std::strlen(psz);
    const auto [p, ec] = std::from_chars(psz, pEnd, nValue);
    return ec == std::errc() && p == pEnd && nValue >= nMin && nValue <= nMax;
}

} // namespace

int RunAlbumAudio(const LvdevArgs& args)
{
    // Indexes 0 to 3 are read without checking, so the command's spec must require four
    // positionals.
    const std::vector<std::string>& positional = args.positionals;
    int nAlbum = 0;
    int nRate = 0;
    // Both numbers are checked before the project is opened, so a bad one exits with 2 and nothing
    // is read.
    if (!ParseInt(positional[1].c_str(), 0, 9999, nAlbum) || !ParseInt(positional[2].c_str(), 8000, 192000, nRate)) {
        std::fprintf(stderr, "lvdev album-audio: ALBUM is an index from 0 and RATE 8000 to 192000, not '%s' and '%s'\n",
                     positional[1].c_str(), positional[2].c_str());
        return 2;
    }
    CDVDProject project;
    if (!OpenProjectFile(positional[0], project))
        return 1;
    CDVDAlbumImage* pAlbum = PhotoAlbumAt(project, nAlbum);
    if (!pAlbum) {
        std::fprintf(stderr, "lvdev: the project has no photo album %d\n", nAlbum);
        return 1;
    }
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM param;
    std::error_code ec;
    param.hOutput = CreatePcmFileOutput(positional[3], ec);
    if (!param.hOutput) {
        std::fprintf(stderr, "lvdev: cannot write %s: %s\n", positional[3].c_str(), ec.message().c_str());
        return 1;
    }
    // The stop event is handed over but never set here. done.Wait returns only once the decoder
    // sets the done event, and only then is GetResult read.
    CEvent stop, done;
    param.pAlbum = pAlbum;
    param.hStopEvent = &stop;
    param.hDoneEvent = &done;
    param.nSampleRate = nRate;
    param.nChannelMode = 2;
    CDSTLAudio audio;
    audio.StartDecode(param);
    done.Wait();
    if (audio.GetResult() != CDSTLAudio::kOk) {
        std::fprintf(stderr, "lvdev: decoding album %d failed (result %d)\n", nAlbum, audio.GetResult());
        return 1;
    }
    return 0;
}
