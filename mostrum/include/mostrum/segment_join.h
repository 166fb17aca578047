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
//
// bBufferKept tells whether the joined stream keeps the video buffer model at every join. The model is
// the variable-rate one: the buffer fills at the sequence's bit rate until it holds its vbv size, and
// each picture, with the headers before it, leaves the buffer whole a picture time after the one
// before; the stream starts with a full buffer. The encoder of a later piece counted on the buffer
// holding nPieceStartBits at the piece's start (more than the buffer holds: a full buffer). Where a
// join leaves less, the deficit lasts until the buffer fills up, and every picture until then must
// still find itself whole in the buffer; after that the piece sees the buffer its encoder counted on.
std::error_code JoinVideoSegments(const std::vector<std::string>& pieces, const std::string& strOutput,
                                  uint64_t nPieceStartBits, bool& bBufferKept);

// The GOP header's 25-bit time code of picture nPicture at a nominal nFps pictures a second (30 for
// 29.97), dropping picture numbers as drop-frame time code does when bDropFrame is set.
uint32_t GopTimeCode(uint64_t nPicture, int nFps, bool bDropFrame);
// The picture a time code stands for: the inverse of GopTimeCode, reading the drop-frame flag from it.
uint64_t GopTimeCodePicture(uint32_t nTimeCode, int nFps);
