/*
 * Measures how long a media file lasts, either by rendering it in a filter graph and asking the
 * graph, or for .mp3 files through CAudio::GetMusicDuration. Loading this code registers
 * MeasureMusic as the procedure behind the music-duration cache.
 */
#include "korrin/dstl_audio.h"

#include "core/nocase.h"
#include "korrin/graph_builder_cb.h"
#include "korrin/music_duration.h"
#include "media/filter_graph.h"
#include "media/media_file.h"
#include "sonvera/music_duration.h"

#include <filesystem>

namespace {

uint32_t MeasureMusic(const std::string& strPath)
{
    uint32_t dwMs = 0;
    // A failed measurement counts as 0 ms.
    return SUCCEEDED(CDSTLAudio::GetMediaFileDuration(strPath, dwMs)) ? dwMs : 0;
}

// The music-duration cache measures through this engine from the moment the library is loaded.
const bool g_bInstalled = (SetMusicDurationProc(MeasureMusic), true);

} // namespace

HRESULT CDSTLAudio::GetMediaFileDuration(const std::string& strPath, uint32_t& dwDuration)
{
    CFilterGraph graph;
    CGraphBuilderCB site(0);
    graph.SetSite(&site);
    if (const HRESULT hr = graph.RenderFile(strPath); FAILED(hr))
        return hr;
    REFERENCE_TIME duration = 0;
    // A graph that reports no duration, or one of zero or less, gives E_NOINTERFACE and leaves
    // dwDuration unchanged.
    if (FAILED(graph.GetDuration(duration)) || duration <= 0)
        return E_NOINTERFACE;
    // The duration is converted from timeline units to whole milliseconds, and any part of a
    // millisecond is dropped.
    dwDuration = static_cast<uint32_t>(duration / kUnitsPerMs);
    return S_OK;
}

HRESULT CDSTLAudio::GetMediaFileDuration2(const std::string& strPath, uint32_t& dwDuration)
{
    dwDuration = 0;
    // The extension is compared without regard to case, so ".MP3" takes this path too.
    if (EqualNoCase(std::filesystem::path(strPath).extension().string(), ".mp3")) {
        // The duration from GetMusicDuration is scaled by 1000 to milliseconds.
        dwDuration = CAudio::GetMusicDuration(strPath) * 1000;
        return S_OK;
    }
    CMediaFile file;
    if (const HRESULT hr = file.Open(strPath, nullptr); FAILED(hr))
        return hr;
    dwDuration = static_cast<uint32_t>(file.GetDuration() / kUnitsPerMs);
    return S_OK;
}
