/*
 * Turns a VCD image's sectors into a .bin file plus a .cue file, a disc burned at once, or both,
 * as chosen by the process-wide sink mode read at creation. SetCueList has to come first: it
 * writes the cue text, builds the burner's cue sheet, creates the files and, when burning, starts
 * the writer thread. WriteSector then stores each sector at its address in the bin and/or queues a
 * copy for the thread. Close finishes the bin, tells the thread whether the image is complete, and
 * joins it. A failure latches m_bFailed, and destroying a sink that was not closed cleanly removes
 * its files.
 */
#include "vcdimage/image_sink.h"

#include "data_sink.h"
#include "disc_writer.h"
#include "burn/burn_engine.h"
#include "vcdimage/cd_sector.h"

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kQueueCapacity = 0xA00000; // 10 MB of sectors between the image and the burner
// SetCueList rejects a list longer than 150 entries, because it tests cueList.size() * 2 against
// this count.
constexpr size_t kCueSheetEntries = 300;    // 2400 bytes
constexpr size_t kCueEntrySize = 8;

// Read once, in CreateCueBinSink; changing it affects only sinks created afterwards.
std::atomic<unsigned> g_sinkMode{0};

class CueBinSink final : public VcdImageSink {
public:
    CueBinSink(std::string cuePath, std::string binPath, VcdWriteOwner* owner, unsigned mode)
        : m_cuePath(std::move(cuePath)), m_binPath(std::move(binPath)), m_owner(owner), m_mode(mode)
    {}
    ~CueBinSink() override;

    int SetCueList(const std::vector<VcdCueEntry>& cueList, VcdWriteOwner* owner) override;
    int WriteSector(const uint8_t* sector, uint32_t address) override;
    int Close() override;
    int SetOption(std::string_view key, const char* value) override;
    bool WritesImageFiles() const override { return m_mode & VCD_SINK_IMAGE_FILES; }
    std::string GetError() const override { return m_strError; }

private:
    bool Burning() const { return m_mode & VCD_SINK_BURN; }
    void Post(UINT message) const
    {
        if (m_owner)
            PostMessage(m_owner->hNotifyWnd, message, 0, 0);
    }
    // The image file failed: the sink has failed, for the file's reason.
    void FileFailed(const VcdDataSink& file)
    {
        m_bFailed = true;
        if (m_strError.empty())
            m_strError = file.GetError();
    }
    void AddCueSheetEntry(uint8_t track, uint8_t index, uint8_t form, uint32_t frames);
    void StartDiscWriter();
    int StopDiscWriter();

    std::string m_cuePath;
    std::string m_binPath;
    VcdWriteOwner* m_owner;
    const unsigned m_mode;
    size_t m_sectorFormat = kCdSectorSize;
    std::optional<VcdDataSink> m_bin;
    std::optional<VcdDataSink> m_cue;
    bool m_bClosed = false;
    bool m_bFailed = false;
    std::string m_strError;
    // Disc-at-once writing.
    std::vector<uint8_t> m_cueSheet;
    bool m_bRaw = false;
    // Supplies the header address of each burned raw sector and goes up by one per sector.
    uint32_t m_rawHeaderCounter = kCdAddressOffset;
    std::unique_ptr<CByteQueue> m_queue;
    std::atomic<bool> m_bImageComplete{false};
    std::thread m_writer;
    int m_writerResult = -1;
};

CueBinSink::~CueBinSink()
{
    // The writer thread has to be stopped and joined first, because it reads the queue and
    // m_bImageComplete that this object owns.
    StopDiscWriter();
    if (m_bClosed && !m_bFailed)
        return;
    // An image that was not completed must not pass for one: remove the files this sink began.
    if (!m_bin)
        return;
    // The sinks are destroyed before their paths are unlinked.
    m_bin.reset();
    m_cue.reset();
    unlink(m_binPath.c_str());
    unlink(m_cuePath.c_str());
}

void CueBinSink::AddCueSheetEntry(uint8_t track, uint8_t index, uint8_t form, uint32_t frames)
{
    // The last three bytes are minutes, seconds and frames in binary at 75 frames a second and
    // 4500 a minute; e.g. 4650 frames gives 1, 2 and 0.
    const uint8_t entry[kCueEntrySize] = {
        0x41, track, index, form, 0, uint8_t(frames / 4500), uint8_t(frames / 75 % 60), uint8_t(frames % 75)};
    m_cueSheet.insert(m_cueSheet.end(), entry, entry + kCueEntrySize);
}

int CueBinSink::SetCueList(const std::vector<VcdCueEntry>& cueList, VcdWriteOwner* owner)
{
    // After the writer has started or the sink has closed, a second cue list is refused.
    if (m_writer.joinable() || m_bClosed)
        return -1; // one cue list an image
    if (owner)
        m_owner = owner;
    size_t lead = 0;
    // A list without a lead-out entry is rejected.
    while (lead < cueList.size() && cueList[lead].kind != VCD_CUE_LEADOUT)
        ++lead;
    if (lead == cueList.size() || cueList.size() * 2 > kCueSheetEntries)
        return -1;
    if (WritesImageFiles()) {
        Post(WM_VCD_CUE_LIST);
        m_bin.emplace(m_binPath);
        m_cue.emplace(m_cuePath);
    }
    m_cueSheet.clear();
    // The first cue sheet entry is always track 0, index 0, at frame 0.
    AddCueSheetEntry(0, 0, 0x24, 0);
    if (m_cue)
        m_cue->Printf("FILE \"%s\" BINARY\r\n", m_binPath.c_str());
    auto indexLine = [this](int index, uint32_t sector) {
        uint8_t msf[3];
        LbaToBcdMsf(sector, msf);
        if (m_cue)
            m_cue->Printf("    INDEX %2.2d %2.2x:%2.2x:%2.2x\r\n", index, msf[0], msf[1], msf[2]);
    };
    uint8_t track = 0;
    const VcdCueEntry* pregap = nullptr;
    // A pregap entry is held back and becomes index 0 of the next track; entries after the
    // lead-out are never read.
    for (const VcdCueEntry& entry : cueList) {
        if (entry.kind == VCD_CUE_PREGAP) {
            pregap = &entry;
            continue;
        }
        if (entry.kind == VCD_CUE_LEADOUT) {
            // The cue sheet shifts addresses by kCdAddressOffset, while the INDEX lines in the cue
            // text use the addresses unshifted.
            AddCueSheetEntry(0xAA, 1, 0x24, entry.address + kCdAddressOffset);
            break;
        }
        ++track;
        if (m_cue)
            m_cue->Printf("  TRACK %2.2d MODE2/%zu\r\n    FLAGS DCP\r\n", track, m_sectorFormat);
        if (pregap) {
            indexLine(0, pregap->address);
            AddCueSheetEntry(track, 0, 0x21, pregap->address + kCdAddressOffset);
        }
        indexLine(1, entry.address);
        // Track 1 also gets an index 0 entry at frame 0, written ahead of its index 1.
        if (track == 1)
            AddCueSheetEntry(1, 0, 0x21, 0);
        AddCueSheetEntry(track, 1, 0x21, entry.address + kCdAddressOffset);
        pregap = nullptr;
    }
    // The whole cue text is written by this point, so a failure here fails the sink before any
    // sector arrives.
    if (m_cue && !m_cue->Close()) {
        FileFailed(*m_cue);
        return -1;
    }
    if (Burning())
        StartDiscWriter();
    return 0;
}

void CueBinSink::StartDiscWriter()
{
    // Raw mode is sampled once, here; the same flag decides whether WriteSector stamps and
    // scrambles sectors.
    m_bRaw = IsRawCdWriting(m_owner);
    m_queue = std::make_unique<CByteQueue>(kQueueCapacity);
    VcdDiscWriteJob job;
    job.pEngine = m_owner->pBurnEngine;
    job.cueSheet = m_cueSheet;
    job.bRaw = m_bRaw;
    job.hNotifyWnd = m_owner->hNotifyWnd;
    job.totalSectors = m_owner->totalSectors;
    job.pCancel = m_owner->pCancel;
    job.pQueue = m_queue.get();
    job.pImageComplete = &m_bImageComplete;
    // The thread gets its own copy of the job; m_writerResult is read only after join.
    m_writer = std::thread([this, job = std::move(job)] { m_writerResult = DiscWriteThread(job); });
}

int CueBinSink::StopDiscWriter()
{
    if (!m_writer.joinable())
        return m_writerResult;
    // Closing the write end lets the thread see the end of the queue; m_bImageComplete then
    // decides whether the disc is finished.
    m_queue->CloseWrite();
    m_writer.join();
    return m_writerResult;
}

int CueBinSink::WriteSector(const uint8_t* sector, uint32_t address)
{
    if (m_bFailed || m_bClosed)
        return 1;
    if (m_bin) {
        // A 2336-byte format skips the first 16 bytes of the 2352-byte sector. Sector 10 then goes
        // to byte 10 × 2336 = 23360.
        const bool bShort = m_sectorFormat != kCdSectorSize;
        const uint8_t* data = bShort ? sector + 16 : sector;
        if (!m_bin->Seek(uint64_t(address) * m_sectorFormat) || !m_bin->Write(data, m_sectorFormat)) {
            FileFailed(*m_bin);
            return 1;
        }
    }
    // Only image-only mode posts WM_VCD_SECTOR for each sector.
    if (!Burning()) {
        Post(WM_VCD_SECTOR);
        return 0;
    }
    // Works on a copy so that stamping the header and scrambling leave the caller's sector
    // untouched.
    uint8_t copy[kCdSectorSize];
    std::memcpy(copy, sector, kCdSectorSize);
    if (m_bRaw) {
        // Bytes 12 to 14 get the running counter, not `address`, so burned sectors carry
        // consecutive addresses.
        LbaToBcdMsf(m_rawHeaderCounter++, copy + 12);
        ScrambleCdSector(CdSector(copy, kCdSectorSize));
    }
    // A nonzero result is a failure or a cancel; the writer closes the read end when it fails, so
    // this call fails instead of waiting for room.
    if (m_queue->Write(copy, kCdSectorSize, m_owner->pCancel)) {
        m_bFailed = true;
        return 1;
    }
    return 0;
}

int CueBinSink::Close()
{
    // A repeated Close returns the result of the first.
    if (m_bClosed)
        return m_bFailed ? 1 : 0;
    m_bClosed = true;
    if (m_bin && !m_bin->Close())
        FileFailed(*m_bin);
    if (m_writer.joinable()) {
        // Set before the writer is stopped so that, at the end of the queue, the thread finishes
        // the disc only for an image that did not fail.
        m_bImageComplete = !m_bFailed;
        if (StopDiscWriter() != 0)
            m_bFailed = true;
    }
    return m_bFailed ? 1 : 0;
}

// Returns -2 for a missing or unsupported value and -1 for an unknown key.
int CueBinSink::SetOption(std::string_view key, const char* value)
{
    if (key == "bin" || key == "cue") {
        if (!value)
            return -2;
        (key == "bin" ? m_binPath : m_cuePath) = value;
        return 0;
    }
    if (key == "sector") {
        if (value && std::strcmp(value, "2336") == 0)
            m_sectorFormat = kCdRawDataSize;
        else if (value && std::strcmp(value, "2352") == 0)
            m_sectorFormat = kCdSectorSize;
        else
            return -2;
        return 0;
    }
    return -1;
}

} // namespace

void SetVcdSinkMode(unsigned mode)
{
    g_sinkMode = mode;
}

unsigned GetVcdSinkMode()
{
    return g_sinkMode;
}

bool IsRawCdWriting(const VcdWriteOwner* owner)
{
    return owner && owner->pBurnEngine && owner->pBurnEngine->IsCDWritingRawMode() != 0;
}

std::unique_ptr<VcdImageSink> CreateCueBinSink(const std::string& cuePath, const std::string& binPath,
                                               VcdWriteOwner* owner)
{
    const unsigned mode = GetVcdSinkMode();
    // Burning needs an owner that has a burn engine.
    if ((mode & VCD_SINK_BURN) && (!owner || !owner->pBurnEngine))
        return nullptr; // nothing to burn with
    return std::make_unique<CueBinSink>(cuePath, binPath, owner, mode);
}
