// What the menu encoders check of a finished stream.
#pragma once

#include <cstdint>
#include <string>

namespace orbelle {

// Size of the file, 0 when it is missing.
uint64_t FileSize(const std::string& strPath);
// Whether the MPEG program stream carries a DVD subpicture packet (private stream 1, substream 0x20
// to 0x3F). spumux reports some failures only on its output and still exits 0.
bool HasSubpictureStream(const std::string& strPath);

} // namespace orbelle
