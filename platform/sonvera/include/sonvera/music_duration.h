// The music library's own measure of a music file.
#pragma once

#include <cstdint>
#include <string>

class CAudio {
public:
    // The file's length in whole seconds (the fraction dropped); 0 when it cannot be read.
    static uint32_t GetMusicDuration(const std::string& strPath);
};
