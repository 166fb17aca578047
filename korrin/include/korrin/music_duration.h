// Durations of music files in whole seconds, measured once per file and size and kept in a cache of
// about 160 entries (oldest out first). The measuring itself belongs to the media layer, which
// installs it; until one is installed every file measures 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Returns a file's duration in milliseconds, 0 when it cannot be read. Called outside any lock.
using MusicDurationProc = uint32_t (*)(const std::string& strPath);

void SetMusicDurationProc(MusicDurationProc proc);
// Whole seconds; 0 for a file that does not exist (never cached) or cannot be measured (cached).
uint32_t GetMusicDuration(const std::string& strPath);
uint32_t GetStringArrayAudioDuration(const std::vector<std::string>& paths);
