#include "bdmux/navigation_files.h"

#include "bdmux/byte_writer.h"

namespace {

constexpr uint32_t kHdmvObject = 1u << 30; // object type 1 in the top two bits
constexpr uint16_t kMovieTitle = 0;        // playback type of a title that is not interactive
constexpr uint16_t kTitleNumber = 1;

// An HDMV object reference of the index table: the object type word, then playback type and movie
// object id, then 32 reserved bits.
void WriteHdmvReference(CByteWriter& out, uint16_t nPlaybackType, uint16_t nObject)
{
    out.U32(kHdmvObject);
    out.U16(nPlaybackType << 14);
    out.U16(nObject);
    out.U32(0);
}

// A navigation command with one immediate operand: the branch group's "play playlist" or "jump title".
void WriteBranch(CByteWriter& out, uint8_t nSubGroup, uint8_t nOption, uint32_t nOperand)
{
    out.U8((1u << 5) | nSubGroup); // one operand, branch group (0)
    out.U8(0x80 | nOption);        // the operand is immediate
    out.U16(0);
    out.U32(nOperand);
    out.U32(0);
}

constexpr uint8_t kJump = 1, kPlay = 2;
constexpr uint8_t kJumpTitle = 1, kPlayPlaylist = 0;

void WriteMovieObject(CByteWriter& out, uint8_t nSubGroup, uint8_t nOption, uint32_t nOperand)
{
    out.U16(0); // no resume intention; menu call and title search are not masked
    out.U16(1); // one command
    WriteBranch(out, nSubGroup, nOption, nOperand);
}

} // namespace

std::vector<uint8_t> MakeIndexFile(uint8_t nVideoFormat, uint8_t nFrameRate)
{
    CByteWriter out;
    out.Text("INDX0200");
    const size_t nIndexes = out.Reserve32();
    out.U32(0); // no extension data
    out.Zeros(24);
    const size_t nAppInfo = out.BeginLength32();
    out.U8(0); // 2D content; no preference for the output mode
    out.U8((nVideoFormat << 4) | nFrameRate);
    out.Zeros(32); // user data
    out.EndLength32(nAppInfo);
    out.Patch32(nIndexes, static_cast<uint32_t>(out.Size()));
    const size_t nLength = out.BeginLength32();
    WriteHdmvReference(out, 0, kFirstPlayObject); // first play
    WriteHdmvReference(out, 0, kTopMenuObject);   // top menu
    out.U16(1);                                   // one title
    WriteHdmvReference(out, kMovieTitle, kTitleObject);
    out.EndLength32(nLength);
    return out.Bytes();
}

std::vector<uint8_t> MakeMovieObjectFile(uint16_t nPlaylist)
{
    CByteWriter out;
    out.Text("MOBJ0200");
    out.U32(0); // no extension data
    out.Zeros(28);
    const size_t nLength = out.BeginLength32();
    out.U32(0);
    out.U16(3);                                             // the objects, in the order of their numbers
    WriteMovieObject(out, kPlay, kPlayPlaylist, nPlaylist); // title 1
    WriteMovieObject(out, kJump, kJumpTitle, kTitleNumber); // first play
    WriteMovieObject(out, kJump, kJumpTitle, kTitleNumber); // top menu
    out.EndLength32(nLength);
    return out.Bytes();
}
