// One MPEG video elementary stream out of pieces that encoders made side by side from consecutive runs
// of one picture sequence, as one encoder would have written it.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

// Writes the pieces one after the other into strOutput. Each piece must begin with a sequence header
// (illegal_byte_sequence otherwise). The GOP time codes of a piece continue from the pictures of the
// pieces before it, the first GOP of every piece is marked closed (its encoder started afresh, so
// nothing in it refers to a picture before it), and only the last piece keeps a sequence end code:
// one is added when it has none. The pieces are read and written a block at a time.
std::error_code JoinVideoSegments(const std::vector<std::string>& pieces, const std::string& strOutput);

// The GOP header's 25-bit time code of picture nPicture at a nominal nFps pictures a second (30 for
// 29.97), dropping picture numbers as drop-frame time code does when bDropFrame is set.
uint32_t GopTimeCode(uint64_t nPicture, int nFps, bool bDropFrame);
// The picture a time code stands for: the inverse of GopTimeCode, reading the drop-frame flag from it.
uint64_t GopTimeCodePicture(uint32_t nTimeCode, int nFps);
