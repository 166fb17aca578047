#include "disc_writer.h"

#include "burn/burn_engine.h"
#include "vcdimage/cd_sector.h"

#include <memory>

namespace {

constexpr size_t kSectorsPerWrite = 27;
constexpr size_t kWriteBlockSize = kSectorsPerWrite * kCdSectorSize;

void Post(const VcdDiscWriteJob& job, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, std::string text = {})
{
    PostMessage(job.hNotifyWnd, message, wParam, lParam, std::move(text));
}

// Reports why the disc could not be written (every failed end does); the queue's read end is marked dead,
// so that the producer's next write fails instead of waiting for room.
int Fail(const VcdDiscWriteJob& job, const std::string& text, const std::string& engineText = {})
{
    job.pQueue->CloseRead();
    Post(job, WM_VCD_DAO_FAILED, 0, 0, engineText.empty() ? text : text + "\n" + engineText);
    return -1;
}

// Sets a writing mode whose sector kind matches what the sink sends and starts disc-at-once writing.
bool StartDiscAtOnce(const VcdDiscWriteJob& job, std::string& engineText)
{
    CBurnEngine& engine = *job.pEngine;
    for (int mode : {1, 2}) {
        engine.SetCDWritingMode(mode);
        Post(job, WM_VCD_DAO_MODE);
        if ((engine.IsCDWritingRawMode() != 0) != job.bRaw)
            continue;
        if (!engine.InitDAO(engineText, job.pCancel))
            continue;
        Post(job, WM_VCD_DAO_INIT);
        if (engine.StartDAO(engineText, job.pCancel))
            return true;
    }
    return false;
}

// Fills the block from the queue; false on cancel. `filled` 0 is the end of the queue.
bool FillBlock(const VcdDiscWriteJob& job, uint8_t* block, size_t& filled)
{
    filled = 0;
    while (filled < kWriteBlockSize) {
        size_t read = 0;
        if (job.pQueue->Read(block + filled, kWriteBlockSize - filled, read, job.pCancel))
            return false;
        if (read == 0)
            break;
        filled += read;
    }
    return true;
}

} // namespace

int DiscWriteThread(const VcdDiscWriteJob& job)
{
    CBurnEngine& engine = *job.pEngine;
    engine.SetCueSheet(job.cueSheet.data(), job.cueSheet.size());
    std::string engineText;
    if (!StartDiscAtOnce(job, engineText))
        return Fail(job, "Failed to initialize CD burning. Please contact Lumivane support for help.", engineText);

    auto block = std::make_unique<uint8_t[]>(kWriteBlockSize);
    uint32_t written = 0;
    for (;;) {
        size_t filled = 0;
        if (!FillBlock(job, block.get(), filled))
            return Fail(job, "Writing the disc was cancelled.");
        if (filled == 0)
            break;
        if (filled % kCdSectorSize != 0)
            return Fail(job, "The disc image ended inside a sector; the disc was not finished.");
        if (!engine.WriteData(written, block.get(), filled, job.pCancel))
            return Fail(job, "Writing to the disc failed at sector " + std::to_string(written) + ".");
        written += static_cast<uint32_t>(filled / kCdSectorSize);
        Post(job, WM_VCD_DAO_PROGRESS, written, job.totalSectors);
    }
    if (!job.pImageComplete->load())
        return Fail(job, "The disc image was not completed; the disc was not finished.");
    engine.SetLeadoutStart(written);
    Post(job, WM_VCD_DAO_LEADOUT);
    if (!engine.FinishDAO(engineText, job.pCancel))
        return Fail(job, "The disc could not be finished.", engineText);
    Post(job, WM_VCD_DAO_DONE);
    return 0;
}
