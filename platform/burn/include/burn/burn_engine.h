// The recorder engine of the production jobs over the burning layer: a chosen recorder, its disc
// checks, tray, erasing, burns of a live image read from a pipe on a thread of their own, and the
// disc-at-once calls of the CD image writer, and finished CD images written through cdrdao. Calls
// return non-zero on success unless noted. The calls the jobs' checks and writers make of the drive are
// virtual, so that their tests can script a recorder.
//
// Posted to the notify window during a burn: 2724 / 2725 formatting a rewritable DVD begins / ends,
// 2726 its progress (wParam percent), 2727 / 2728 writing begins / ends, 2729 writing progress (wParam
// sectors done, lParam total), 2730 cache flush, 2731 the burn was cancelled or failed (GetLastBurnError
// says which), 2732 lead-out begins / ends (wParam 0 / 1) and finalising begins / ends (2 / 3), 2733
// padding.
#pragma once

#include "burn/burn_drive.h"

#include "core/event.h"
#include "core/messages.h"
#include "core/named_pipe.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr UINT WM_BURN_FORMAT_BEGIN = 2724;
constexpr UINT WM_BURN_FORMAT_END = 2725;
constexpr UINT WM_BURN_FORMAT_PROGRESS = 2726;
constexpr UINT WM_BURN_WRITE_BEGIN = 2727;
constexpr UINT WM_BURN_WRITE_END = 2728;
constexpr UINT WM_BURN_WRITE_PROGRESS = 2729;
constexpr UINT WM_BURN_FLUSH_CACHE = 2730;
constexpr UINT WM_BURN_CANCELLED = 2731;
constexpr UINT WM_BURN_LEAD_OUT = 2732;
constexpr UINT WM_BURN_PADDING = 2733;

// wParam of WM_BURN_LEAD_OUT.
constexpr WPARAM kLeadOutBegins = 0;
constexpr WPARAM kLeadOutEnds = 1;
constexpr WPARAM kFinalisingBegins = 2;
constexpr WPARAM kFinalisingEnds = 3;

// The engine's record of one recorder.
struct ScsiImpUse {
    std::string strAddress;
};

// MMC disc information as ReadDiscInformation gives it; bytes 21 to 23 hold the last possible lead-out
// start as minute, second and frame.
constexpr size_t kDiscInformationSize = 34;

// The arguments of cdrdao writing the cue sheet's image onto the disc in the drive at strAddress (a
// device path), at nSpeed times the CD base speed (0: the recorder's highest), or only simulating. Empty,
// with the reason in strError, for an address cdrdao cannot write to (a "stdio:" pseudo-drive).
std::vector<std::string> CueImageWriteArguments(const std::string& strAddress, const std::string& strCuePath,
                                                int nSpeed, bool bSimulate, std::string& strError);
// Reads cdrdao's progress line "Wrote D of T MB ..."; false for any other line.
bool ParseCueWriteProgress(const std::string& strLine, int& nDoneMB, int& nTotalMB);

// The CD time of a block address and back; CD times count 150 blocks of lead-in before block 0.
struct Msf {
    int nMinute = 0, nSecond = 0, nFrame = 0;
    static Msf FromBlock(uint64_t nBlock);
    uint32_t Block() const { return static_cast<uint32_t>((nMinute * 60 + nSecond) * 75 + nFrame); }
};

class CScorix {
public:
    // Locks (1) or unlocks (0) the tray of the device between the engine's operations.
    int PreventRemove(const ScsiImpUse& device, int bLock);
    // Free 2048-byte sectors on the disc in the device.
    int ReadDiscSpace(const ScsiImpUse& device, uint64_t& nFreeSectors);
    // kDiscInformationSize bytes of disc information.
    int ReadDiscInformation(const ScsiImpUse& device, uint8_t* pInfo);
};

class CBurnEngine : public CScorix {
public:
    static constexpr size_t kBurnerNameSize = 255;
    static constexpr size_t kDiscInfoSize = kDiscInformationSize;
    static constexpr size_t kErrorCodeSize = 5;
    // How long an erase may take before the engine gives up waiting for the drive.
    static constexpr uint32_t kEraseTimeLimitMs = 60 * 60 * 1000;

    CBurnEngine() = default;
    // Waits for a running burn or erase; the cancel event ends a burn.
    virtual ~CBurnEngine();
    CBurnEngine(const CBurnEngine&) = delete;
    CBurnEngine& operator=(const CBurnEngine&) = delete;

    // Starts the burning library and lists the recorders (none is an engine without recorders). The
    // driver mode has no meaning here: there is one way to reach a drive.
    int Initialize(int nDriverMode);
    // Adds a recorder by its address (one the scan does not list, such as a "stdio:FILE" pseudo-drive)
    // after those listed; its index, or -1 for an empty address.
    int AddCDBurner(const std::string& strAddress);
    int GetCDBurnerCount() const;
    // The recorder's name into a buffer of kBurnerNameSize bytes.
    int GetCDBurnerName(int nIndex, char* pszName) const;
    int SetWorkCDBurner(int nIndex);
    int GetWorkingBurnerName(char* pszName) const;
    const ScsiImpUse& GetDevice() const { return m_device; }

    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    void SetNotifyEvent(CEvent* pCancel, CEvent* pDone);

    // Ready: a disc is in the drive and the drive is not busy with an erase of this engine.
    virtual int IsUnitReady();
    virtual int GetProfile(int* pnProfile);
    // *pnEmpty non-zero when the disc is blank.
    virtual int IsDiscEmpty(int* pnEmpty);
    // kDiscInfoSize bytes of MMC disc information: byte 2 holds the disc status in bits 0-1 and the
    // erasable flag in bit 4.
    virtual int GetDiscInfo(uint8_t* pInfo);
    // 1 closes the tray, 0 ejects.
    virtual int LoadUnload(int bLoad);
    // Starts blanking the disc on a thread of its own (bFull: all of it, else its headers) and returns;
    // the drive is not ready until the erase has ended, and then the done event is set. 0 when no
    // recorder is chosen, the disc cannot be erased or an erase or burn still runs. GetLastBurnError
    // says how the erase ended.
    virtual int BlankCDRWDisc(int bFull);
    // kErrorCodeSize bytes of the drive's state: 4, 2, 2, 58 (the fifth byte aside) means no medium
    // (not ready, medium not present); all zero, no error.
    virtual int GetErrorCode(uint8_t* pCode);

    // 0 is the recorder's highest speed; index n asks for n times the DVD base speed.
    int SetDVDWriteSpeed(int nSpeedIndex);
    // The same for CDs, in CD base speeds; WriteCueImage writes at it.
    int SetCDWriteSpeed(int nSpeedIndex);
    // Non-zero: a burn fills the disc's last 16-sector block with zero sectors after the image.
    void SetPaddingDVD(int bPadding) { m_bPaddingDVD = bPadding != 0; }

    // Starts writing nSectors 2048-byte sectors read from the connected pipe (alive until the done
    // event) and returns; 0 when no recorder is chosen, no done event was set or a burn still runs.
    // The done event is set when the burn has ended, whatever the outcome, also when 0 is returned.
    int Burn(CNamedPipe* pPipe, uint64_t nSectors, int bSimulate, int nUnused);
    // As above; on the first copy every sector also goes into the image file, which exists only after
    // a burn that succeeded.
    int Burn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, int bFirstCopy, int bSimulate,
             int nUnused);
    // After the done event (or the end of an erase): empty when it succeeded, else why it did not.
    std::string GetLastBurnError() const;

    // Disc-at-once writing of a CD image. The binary cue sheet (8-byte entries) comes first; mode 1 or 2
    // is set before each start attempt. The burning library writes only audio and 2048-byte data
    // sectors: a cue sheet with mode-2 tracks (a VCD or SVCD) is refused at InitDAO in both modes, with
    // the reason in strMessage, and nothing after it runs.
    virtual void SetCueSheet(const uint8_t* pCueSheet, size_t cbCueSheet);
    virtual void SetCDWritingMode(int nMode);
    // Non-zero when the engine wants raw, scrambled 2352-byte sectors in its current writing mode.
    virtual int IsCDWritingRawMode();
    virtual int InitDAO(std::string& strMessage, CEvent* pCancel);
    virtual int StartDAO(std::string& strMessage, CEvent* pCancel);
    virtual int WriteData(uint32_t dwFirstSector, const uint8_t* pData, size_t cbData, CEvent* pCancel);
    virtual void SetLeadoutStart(uint32_t dwSectors);
    virtual int FinishDAO(std::string& strMessage, CEvent* pCancel);

    // Writes a CD image, a cue sheet and its BIN file of 2352-byte mode-2 sectors (a Video CD or Super
    // Video CD), onto the disc in the chosen recorder, disc-at-once, through cdrdao: the burning library
    // writes no mode-2 sectors. fnProgress gets the megabytes written and the image's megabytes. The
    // cancel event stops the writer. 0 on failure, with the reason in strError.
    using CueWriteProgress = std::function<void(int nDoneMB, int nTotalMB)>;
    virtual int WriteCueImage(const std::string& strCuePath, bool bSimulate, CEvent* pCancel,
                              const CueWriteProgress& fnProgress, std::string& strError);

protected:
    // The erase itself, on the engine's thread while the engine is busy.
    virtual bool EraseDisc(CGrabbedBurnDrive& drive, bool bFull, std::string& strError);

private:
    int StartBurn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate);
    void BurnThread(CNamedPipe* pPipe, uint64_t nSectors, std::string strImagePath, bool bSimulate);
    bool WriteDisc(CNamedPipe& pipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate,
                   std::string& strError);
    bool FormatIfNeeded(CGrabbedBurnDrive& drive, std::string& strError);
    void ReportPhase(BurnPhase phase, uint64_t nDone, uint64_t nTotal);
    void EndPhase(); // under m_phaseLock
    void SetLastError(std::string strError);
    void Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    std::vector<BurnDriveEntry> m_drives;
    ScsiImpUse m_device;
    int m_nWorkIndex = -1;
    int m_nWriteSpeedKBs = 0;
    int m_nCDSpeed = 0; // in CD base speeds; 0 the recorder's highest
    bool m_bPaddingDVD = false;
    HWND m_hNotifyWnd = 0;
    CEvent* m_pCancel = nullptr;
    CEvent* m_pDone = nullptr;
    mutable std::mutex m_lock;
    std::string m_strLastError;
    std::thread m_thread;             // a burn or an erase
    std::atomic<bool> m_bBusy{false}; // while it runs
    std::mutex m_phaseLock;
    BurnPhase m_phase = BurnPhase::Writing; // of the burn's last report
    bool m_bPhaseOpen = false;
    std::vector<uint8_t> m_cueSheet;
};
