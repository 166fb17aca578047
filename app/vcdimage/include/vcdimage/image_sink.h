// The image sink takes the cue list and then every 2352-byte sector of a disc in address order. The
// BIN/CUE sink writes image files, feeds a disc-at-once burn on a writer thread of its own, or both,
// as the process-wide sink mode says.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBurnEngine;

// Messages posted to the owner's window (both parameters 0 unless stated).
constexpr UINT WM_VCD_CUE_LIST = 4024;     // the cue list arrived and image files are written
constexpr UINT WM_VCD_SECTOR = 4025;       // one sector written while no disc is burned
constexpr UINT WM_VCD_IMAGE_DONE = 4026;   // the image files are complete
constexpr UINT WM_VCD_DAO_MODE = 3024;     // a writing mode was set, before a start attempt
constexpr UINT WM_VCD_DAO_INIT = 3025;     // the burner accepted the disc-at-once set-up
constexpr UINT WM_VCD_DAO_PROGRESS = 3026; // wParam sectors written so far, lParam total sectors
constexpr UINT WM_VCD_DAO_LEADOUT = 3027;  // the lead-out start was set
constexpr UINT WM_VCD_DAO_DONE = 3028;     // the disc was finished
constexpr UINT WM_VCD_DAO_FAILED = 3029;   // the payload says why the disc could not be written

// The production job's record for the writer.
struct VcdWriteOwner {
    HWND hNotifyWnd = 0;
    uint32_t totalSectors = 0; // from VcdAuthor_BeginOutput
    CEvent* pCancel = nullptr; // the job's manual-reset cancel event
    // The burner of the chosen drive; null when none is set up or NeroAPI is the engine.
    CBurnEngine* pBurnEngine = nullptr;
};

// Process-wide sink mode bits, set by the burn view before a VCD or SVCD job; a sink reads them when
// it is created.
enum VcdSinkMode : unsigned { VCD_SINK_BURN = 1, VCD_SINK_IMAGE_FILES = 2 };
void SetVcdSinkMode(unsigned mode);
unsigned GetVcdSinkMode();

enum VcdCueKind { VCD_CUE_TRACK = 1, VCD_CUE_PREGAP = 2, VCD_CUE_LEADOUT = 4 };

struct VcdCueEntry {
    uint32_t address;
    int kind;
};

class VcdImageSink {
public:
    virtual ~VcdImageSink() = default;
    // 0, or -1 when the list has no lead-out entry, the CUE file cannot be written, or a list was set.
    virtual int SetCueList(const std::vector<VcdCueEntry>& cueList, VcdWriteOwner* owner) = 0;
    // 0, or 1 when the sector could not be written or the burn has failed or was cancelled.
    virtual int WriteSector(const uint8_t* sector, uint32_t address) = 0;
    // Finishes the image (and waits for the burn to end); 0, or 1 when any of it failed.
    virtual int Close() = 0;
    // "bin" and "cue" set the paths, "sector" "2336" or "2352" the BIN sector format; before the first
    // sector. 0; -1 for an unknown key; -2 for a missing or wrong value.
    virtual int SetOption(std::string_view key, const char* value) = 0;
    virtual bool WritesImageFiles() const = 0;
    // Why the last of the above failed, naming the file when an image file could not be written; empty
    // when the sink cannot tell.
    virtual std::string GetError() const { return {}; }
};

// The BIN/CUE sink (with the disc writer when the mode says so); null on failure.
std::unique_ptr<VcdImageSink> CreateCueBinSink(const std::string& cuePath, const std::string& binPath,
                                               VcdWriteOwner* owner);

// True when the owner's burner wants raw, scrambled sectors.
bool IsRawCdWriting(const VcdWriteOwner* owner);
