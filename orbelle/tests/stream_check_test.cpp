#include "../src/menu_stream_check.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// A private stream 1 PES packet whose payload starts with the substream byte, after `nFill` bytes.
std::vector<uint8_t> Stream(uint8_t substream, size_t nFill)
{
    std::vector<uint8_t> bytes(nFill, 0xFF);
    const uint8_t packet[] = {0x00, 0x00, 0x01, 0xBD, 0x00, 0x10, 0x81,      0x80,
                              0x05, 0x21, 0x00, 0x01, 0x00, 0x01, substream, 0x00};
    bytes.insert(bytes.end(), std::begin(packet), std::end(packet));
    return bytes;
}

TEST(StreamCheck, FindsSubpictureStreamsOnly)
{
    const testsupport::ScratchFolder folder;
    const std::filesystem::path path = folder / "menu.mpg";
    struct Case {
        uint8_t substream;
        size_t nFill;
        bool bFound;
    } cases[] = {
        {0x20, 0, true},
        {0x3F, 70000, true},           // past the first chunk
        {0x20, 65536 + 265 - 6, true}, // a header cut by the end of the first read
        {0x80, 0, false},              // AC-3 audio
        {0xA0, 100, false},            // LPCM
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Stream(c.substream, c.nFill);
        testsupport::WriteBytes(path, bytes);
        EXPECT_EQ(orbelle::HasSubpictureStream(path.string()), c.bFound) << int(c.substream) << " after " << c.nFill;
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(orbelle::HasSubpictureStream(path.string()));
}

} // namespace
