/*
 * Opens the media file and returns its duration in whole seconds, truncated, or 0 when it cannot
 * be opened.
 */
#include "sonvera/music_duration.h"

#include "media/media_file.h"

uint32_t CAudio::GetMusicDuration(const std::string& strPath)
{
    CMediaFile file;
    if (FAILED(file.Open(strPath, nullptr)))
        return 0;
    return static_cast<uint32_t>(file.GetDuration() / (kUnitsPerMs * 1000));
}
