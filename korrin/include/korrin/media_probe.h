// What a media file holds, learnt before the program uses it: a video clip's length, picture format,
// frame count, sound and DV flag with one decoded picture; an audio file's length and PCM format.
#pragma once

#include "media/media_types.h"

#include <cstdint>
#include <string>

// S_OK when the picture format was read, the length known and the graph run; E_FAIL otherwise. The
// picture is the first one at or before dwPositionMs (its key frame), bottom-up BGR24, malloc'd for
// the caller to free; S_OK with *ppFrame null means no picture came (the clip is shorter).
HRESULT GetVideoFileInfoWithBitmap(const std::string& strPath, uint32_t& dwDuration, int& bHasAudio,
                                   BITMAPINFOHEADER* pHeader, uint32_t& dwFrameCount, uint8_t** ppFrame,
                                   uint32_t* pcbFrame, int& bIsDV, uint32_t dwPositionMs);

// S_OK when the sound decodes to PCM and its length is known; the first 18 bytes of the wave format
// are copied.
HRESULT GetAudioFileInfo(const std::string& strPath, uint32_t* pdwDuration, WAVEFORMATEX* pFormat, int& bHasVideo,
                         int& bHasAudio);
