// What the menu encoders check of a finished stream.
#pragma once

#include <cstdint>
#include <string>

namespace orbelle {

// Whether the MPEG program stream carries a DVD subpicture packet (private stream 1, substream 0x20
// to 0x3F). spumux reports some failures only on its output and still exits 0.
bool HasSubpictureStream(const std::string& strPath);

} // namespace orbelle
