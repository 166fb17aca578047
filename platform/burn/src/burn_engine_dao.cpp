// Disc-at-once writing of CD images. The burning library writes audio and 2048-byte mode-1 data sectors
// only; the images this program makes are Video CDs and Super Video CDs, whose tracks are mode 2. The
// engine therefore refuses their cue sheets at InitDAO, saying why; WriteCueImage (burn_engine_cue.cpp)
// writes such discs from the finished image files instead.
#include "burn/burn_engine.h"

namespace {

constexpr size_t kCueEntrySize = 8;
constexpr size_t kDataFormByte = 3;

// Mode-2 data forms of a cue sheet entry: CD-ROM XA (0x2n) and formless mode 2 (0x3n).
bool IsMode2(uint8_t dataForm)
{
    const uint8_t kind = dataForm & 0xf0;
    return kind == 0x20 || kind == 0x30;
}

std::string WhyNotWritable(const std::vector<uint8_t>& cueSheet)
{
    if (cueSheet.empty() || cueSheet.size() % kCueEntrySize != 0)
        return "The cue sheet of the CD image is damaged.";
    for (size_t i = kDataFormByte; i < cueSheet.size(); i += kCueEntrySize)
        if (IsMode2(cueSheet[i]))
            return "This burning library cannot write mode-2 sectors (Video CD and Super Video CD tracks). Write "
                   "the disc image files and burn them with a CD burning program.";
    return "This burning library writes no CD image disc-at-once. Write the disc image files and burn them with a "
           "CD burning program.";
}

const char kNotStarted[] = "Disc-at-once writing was not set up.";

} // namespace

void CBurnEngine::SetCueSheet(const uint8_t* pCueSheet, size_t cbCueSheet)
{
    m_cueSheet.assign(pCueSheet, pCueSheet + cbCueSheet);
}

void CBurnEngine::SetCDWritingMode(int) {}

int CBurnEngine::IsCDWritingRawMode()
{
    return 0;
}

int CBurnEngine::InitDAO(std::string& strMessage, CEvent*)
{
    strMessage = WhyNotWritable(m_cueSheet);
    return 0;
}

int CBurnEngine::StartDAO(std::string& strMessage, CEvent*)
{
    strMessage = kNotStarted;
    return 0;
}

int CBurnEngine::WriteData(uint32_t, const uint8_t*, size_t, CEvent*)
{
    return 0;
}

void CBurnEngine::SetLeadoutStart(uint32_t) {}

int CBurnEngine::FinishDAO(std::string& strMessage, CEvent*)
{
    strMessage = kNotStarted;
    return 0;
}
