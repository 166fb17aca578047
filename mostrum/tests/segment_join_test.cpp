// Pieces of one picture sequence, encoded side by side, joined into one stream.
#include "mostrum/segment_join.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr int kFps = 30;
const std::string kEnd = "\x00\x00\x01\xB7"s;
// 720 x 480, 4:3, frame_rate_code 4 (29.97).
const std::string kSequenceHeader = "\x00\x00\x01\xB3\x2D\x01\xE0\x24\xFF\xFF\xE0\x18"s;

std::string Gop(uint32_t nTimeCode, bool bClosed)
{
    const uint32_t nBits = (nTimeCode << 7) | (uint32_t(bClosed) << 6);
    return "\x00\x00\x01\xB8"s + char(nBits >> 24) + char(nBits >> 16) + char(nBits >> 8) + char(nBits);
}

// A piece as an encoder writes it: a sequence header and a GOP header every nGop pictures, time codes
// counted from its own start, the first GOP closed, the later ones open; nPadding bytes of picture
// data.
std::string Piece(int nPictures, int nGop, size_t nPadding = 6, bool bEnded = true)
{
    std::string piece;
    for (int p = 0; p < nPictures; ++p) {
        if (p % nGop == 0)
            piece += kSequenceHeader + Gop(GopTimeCode(uint64_t(p), kFps, false), p == 0);
        piece += "\x00\x00\x01\x00"s + std::string(nPadding, '\x55');
    }
    return bEnded ? piece + kEnd : piece;
}

struct GopSeen {
    uint64_t nPicture; // the picture its time code names
    bool bClosed;
    uint64_t nPicturesBefore; // pictures before it in the stream
};

// The GOP headers of a stream, the pictures and the sequence end codes in it.
struct Parsed {
    std::vector<GopSeen> gops;
    uint64_t nPictures = 0;
    size_t nEndCodes = 0;
    bool bEndsWithEndCode = false;
};

Parsed Parse(const std::string& stream)
{
    Parsed parsed;
    for (size_t i = 0; i + 4 <= stream.size(); ++i) {
        if (stream.compare(i, 3, "\x00\x00\x01"s) != 0)
            continue;
        const uint8_t nCode = uint8_t(stream[i + 3]);
        if (nCode == 0x00)
            ++parsed.nPictures;
        else if (nCode == 0xB7)
            ++parsed.nEndCodes;
        else if (nCode == 0xB8 && i + 8 <= stream.size()) {
            const uint32_t nBits = (uint32_t(uint8_t(stream[i + 4])) << 24) | (uint32_t(uint8_t(stream[i + 5])) << 16) |
                                   (uint32_t(uint8_t(stream[i + 6])) << 8) | uint8_t(stream[i + 7]);
            parsed.gops.push_back({GopTimeCodePicture(nBits >> 7, kFps), ((nBits >> 6) & 1) != 0, parsed.nPictures});
        }
    }
    parsed.bEndsWithEndCode = stream.size() >= 4 && stream.compare(stream.size() - 4, 4, kEnd) == 0;
    return parsed;
}

} // namespace

TEST(SegmentJoin, TimeCodesCountPicturesInBothWays)
{
    struct Case {
        uint64_t nPicture;
        bool bDropFrame;
        const char* pszTimeCode; // hh:mm:ss:pp
    };
    const Case cases[] = {
        {0, false, "00:00:00:00"},
        {29, false, "00:00:00:29"},
        {1800, false, "00:01:00:00"},
        {108000, false, "01:00:00:00"},
        // Drop-frame counting skips pictures 0 and 1 of each minute but every tenth.
        {1799, true, "00:00:59:29"},
        {1800, true, "00:01:00:02"},
        {17981, true, "00:09:59:29"},
        {17982, true, "00:10:00:00"},
        {17984, true, "00:10:00:02"},
        {19782, true, "00:11:00:02"},
    };
    for (const Case& c : cases) {
        const uint32_t nCode = GopTimeCode(c.nPicture, kFps, c.bDropFrame);
        char text[16];
        std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", (nCode >> 19) & 0x1F, (nCode >> 13) & 0x3F,
                      (nCode >> 6) & 0x3F, nCode & 0x3F);
        EXPECT_STREQ(text, c.pszTimeCode) << c.nPicture;
        EXPECT_EQ((nCode >> 24) & 1, uint32_t(c.bDropFrame)) << c.nPicture;
        EXPECT_EQ((nCode >> 12) & 1, 1u) << "marker bit, " << c.nPicture;
        EXPECT_EQ(GopTimeCodePicture(nCode, kFps), c.nPicture) << c.pszTimeCode;
    }
}

// The joined stream reads as one encoder's: time codes run on, every piece starts a closed GOP with
// its sequence header, one end code closes it.
TEST(SegmentJoin, PiecesBecomeOneStream)
{
    struct Case {
        const char* pszName;
        std::vector<std::string> pieces;
    };
    // A piece of over a megabyte, so that headers fall where one read of it ends and the next begins.
    const std::string kLong = Piece(18 * 9, 18, 7283);
    const Case cases[] = {
        {"one piece", {Piece(40, 18)}},
        {"pieces of whole GOPs", {Piece(36, 18), Piece(36, 18), Piece(20, 18)}},
        {"a last piece without an end code", {Piece(18, 18), Piece(7, 18, 6, false)}},
        {"long pieces", {kLong, kLong, Piece(3, 18)}},
    };
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::vector<std::string> files;
        uint64_t nPictures = 0;
        std::vector<uint64_t> pieceStarts;
        for (const std::string& piece : c.pieces) {
            files.push_back(folder.Write("piece" + std::to_string(files.size()) + ".m2v", piece).string());
            pieceStarts.push_back(nPictures);
            nPictures += Parse(piece).nPictures;
        }
        const std::string strOutput = (folder / "joined.m2v").string();
        bool bBufferKept = false;
        ASSERT_FALSE(JoinVideoSegments(files, strOutput, UINT64_MAX, bBufferKept));
        EXPECT_TRUE(bBufferKept) << "the pieces' pictures are far smaller than what a picture time brings";
        const std::string joined = testsupport::ReadText(strOutput);
        const Parsed parsed = Parse(joined);
        EXPECT_EQ(parsed.nPictures, nPictures);
        EXPECT_EQ(parsed.nEndCodes, 1u);
        EXPECT_TRUE(parsed.bEndsWithEndCode);
        for (const GopSeen& gop : parsed.gops) {
            EXPECT_EQ(gop.nPicture, gop.nPicturesBefore);
            const bool bPieceStart =
                std::find(pieceStarts.begin(), pieceStarts.end(), gop.nPicturesBefore) != pieceStarts.end();
            EXPECT_EQ(gop.bClosed, bPieceStart) << "GOP at picture " << gop.nPicturesBefore;
        }
        // Only the GOP headers and the end codes change: everything else is the pieces' bytes.
        std::string expected;
        for (const std::string& piece : c.pieces)
            expected += piece.substr(0, piece.size() - (Parse(piece).bEndsWithEndCode ? kEnd.size() : 0));
        expected += kEnd;
        ASSERT_EQ(joined.size(), expected.size());
        size_t nDiffering = 0;
        for (size_t i = 0; i < joined.size(); ++i)
            nDiffering += joined[i] != expected[i];
        EXPECT_LE(nDiffering, parsed.gops.size() * 4);
    }
}

TEST(SegmentJoin, RefusesAPieceThatDoesNotStartWithASequenceHeader)
{
    testsupport::ScratchFolder folder;
    const std::string strFirst = folder.Write("first.m2v", Piece(18, 18)).string();
    const std::string strBad = folder.Write("bad.m2v", "\x00\x00\x01\x00picture"s + kEnd).string();
    bool bBufferKept = true;
    EXPECT_EQ(JoinVideoSegments({strFirst, strBad}, (folder / "joined.m2v").string(), UINT64_MAX, bBufferKept),
              std::errc::illegal_byte_sequence);
    EXPECT_FALSE(bBufferKept);
    EXPECT_EQ(JoinVideoSegments({strFirst, (folder / "missing.m2v").string()}, (folder / "joined.m2v").string(),
                                UINT64_MAX, bBufferKept),
              std::errc::no_such_file_or_directory);
}

namespace {

// A piece of 25-picture/s video whose buffer fills at nRateValue x 400 bit/s up to nSizeValue x 16 kbit,
// with pictures of the sizes given (their data, without the start code and headers), one GOP.
std::string BufferedPiece(uint32_t nRateValue, uint32_t nSizeValue, const std::vector<size_t>& pictures)
{
    std::string piece = "\x00\x00\x01\xB3\x2D\x02\x40\x23"s;
    piece += char(nRateValue >> 10);
    piece += char(nRateValue >> 2);
    piece += char(((nRateValue & 3) << 6) | 0x20 | (nSizeValue >> 5));
    piece += char((nSizeValue & 0x1F) << 3);
    piece += Gop(0, true);
    for (const size_t nBytes : pictures)
        piece += "\x00\x00\x01\x00"s + std::string(nBytes, '\x55');
    return piece + kEnd;
}

std::vector<size_t> Pictures(std::initializer_list<std::pair<size_t, size_t>> runs)
{
    std::vector<size_t> pictures;
    for (const auto& [nCount, nBytes] : runs)
        pictures.insert(pictures.end(), nCount, nBytes);
    return pictures;
}

} // namespace

// The buffer model across a join: a piece whose encoder counted on a full buffer must find its pictures
// whole in the buffer the piece before it left, until the buffer has filled up again.
TEST(SegmentJoin, TellsWhetherTheJoinsKeepTheBufferModel)
{
    struct Case {
        const char* pszName;
        uint32_t nRateValue, nSizeValue;
        uint64_t nPieceStartBits;
        std::vector<size_t> first, second;
        bool bKept;
    };
    // 4096 bytes of buffer that a picture time fills by 200 bytes.
    constexpr uint32_t kRate = 100, kSize = 2;
    // 2 MB of buffer that a picture time fills by 80000 bytes; pieces longer than one read.
    constexpr uint32_t kBigRate = 40000, kBigSize = 1023;
    const Case cases[] = {
        {"the buffer fills up again before the join", kRate, kSize, UINT64_MAX, Pictures({{1, 3500}, {20, 6}}),
         Pictures({{1, 3500}, {3, 6}}), true},
        {"a join leaves too little for the next piece's first picture", kRate, kSize, UINT64_MAX,
         Pictures({{5, 6}, {1, 3500}}), Pictures({{1, 3500}}), false},
        {"a join leaves too little for a picture before the buffer is full", kRate, kSize, UINT64_MAX,
         Pictures({{5, 6}, {1, 3500}}), Pictures({{2, 6}, {1, 3000}}), false},
        {"a join leaves less than full but enough until it fills", kRate, kSize, UINT64_MAX,
         Pictures({{5, 6}, {1, 2000}}), Pictures({{1, 1500}, {20, 6}}), true},
        {"an encoder that counted on one picture time", kRate, kSize, 1600, Pictures({{5, 6}, {1, 3500}}),
         Pictures({{1, 150}, {20, 6}}), true},
        {"long pieces that fill up again", kBigRate, kBigSize, UINT64_MAX, Pictures({{1, 2000000}, {160, 7000}}),
         Pictures({{1, 2000000}}), true},
        {"long pieces that do not", kBigRate, kBigSize, UINT64_MAX, Pictures({{160, 7000}, {1, 2000000}}),
         Pictures({{1, 2000000}}), false},
    };
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<std::string> files = {
            folder.Write("first.m2v", BufferedPiece(c.nRateValue, c.nSizeValue, c.first)).string(),
            folder.Write("second.m2v", BufferedPiece(c.nRateValue, c.nSizeValue, c.second)).string()};
        bool bBufferKept = !c.bKept;
        ASSERT_FALSE(JoinVideoSegments(files, (folder / "joined.m2v").string(), c.nPieceStartBits, bBufferKept));
        EXPECT_EQ(bBufferKept, c.bKept);
    }
}
