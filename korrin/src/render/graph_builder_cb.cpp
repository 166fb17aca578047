#include "korrin/graph_builder_cb.h"

#include <algorithm>
#include <string_view>

namespace {

// The container readers and decoders of MP3, WAV and WMA files: MPEG audio, the wave formats
// (PCM, A-law, mu-law, ADPCM, GSM) and Windows Media Audio.
constexpr std::string_view kMusicFilters[] = {
    "mp3",       "wav",      "asf",       "mp3float",    "mp2float",      "mp1float",  "mp3",
    "mp2",       "mp1",      "pcm_s16le", "pcm_u8",      "pcm_s24le",     "pcm_s32le", "pcm_f32le",
    "pcm_f64le", "pcm_alaw", "pcm_mulaw", "adpcm_ms",    "adpcm_ima_wav", "gsm_ms",    "wmav1",
    "wmav2",     "wmapro",   "wmavoice",  "wmalossless",
};

} // namespace

HRESULT CGraphBuilderCB::SelectedFilter(const MediaFilterInfo& filter)
{
    if (filter.strName.empty())
        return E_POINTER;
    if (m_nMode == 1)
        return S_OK;
    return std::find(std::begin(kMusicFilters), std::end(kMusicFilters), filter.strName) != std::end(kMusicFilters)
               ? S_OK
               : E_FAIL;
}
