// The recorder engine of the production jobs over the burning layer: a chosen recorder, its disc
// checks, and burns of a live image read from a pipe on a thread of their own. Calls return non-zero
// on success unless noted.
//
// Posted to the notify window: 2727 / 2728 writing begins / ends, 2729 writing progress (wParam sectors
// done, lParam total), 2731 the burn was cancelled or failed (GetLastBurnError says which).
#pragma once

#include "burn/burn_drive.h"

#include "core/event.h"
#include "core/messages.h"
#include "core/named_pipe.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr UINT WM_BURN_WRITE_BEGIN = 2727;
constexpr UINT WM_BURN_WRITE_END = 2728;
constexpr UINT WM_BURN_WRITE_PROGRESS = 2729;
constexpr UINT WM_BURN_CANCELLED = 2731;

// The engine's record of one recorder.
struct ScsiImpUse {
    std::string strAddress;
};

class CScorix {
public:
    // Free 2048-byte sectors on the disc in the device.
    int ReadDiscSpace(const ScsiImpUse& device, uint64_t& nFreeSectors);
};

class CBurnEngine : public CScorix {
public:
    static constexpr size_t kBurnerNameSize = 255;
    static constexpr size_t kDiscInfoSize = 34;

    CBurnEngine() = default;
    // Waits for a running burn; its cancel event ends it.
    ~CBurnEngine();
    CBurnEngine(const CBurnEngine&) = delete;
    CBurnEngine& operator=(const CBurnEngine&) = delete;

    // Starts the burning library and lists the recorders (none is an engine without recorders). The
    // driver mode has no meaning here: there is one way to reach a drive.
    int Initialize(int nDriverMode);
    int GetCDBurnerCount() const;
    // The recorder's name into a buffer of kBurnerNameSize bytes.
    int GetCDBurnerName(int nIndex, char* pszName) const;
    int SetWorkCDBurner(int nIndex);
    int GetWorkingBurnerName(char* pszName) const;
    const ScsiImpUse& GetDevice() const { return m_device; }

    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    void SetNotifyEvent(CEvent* pCancel, CEvent* pDone);

    int IsUnitReady();
    int GetProfile(int* pnProfile);
    // *pnEmpty non-zero when the disc is blank.
    int IsDiscEmpty(int* pnEmpty);
    // kDiscInfoSize bytes of MMC disc information.
    int GetDiscInfo(uint8_t* pInfo);

    // 0 is the recorder's highest speed; index n asks for n times the DVD base speed.
    int SetDVDWriteSpeed(int nSpeedIndex);

    // Starts writing nSectors 2048-byte sectors read from the connected pipe (alive until the done
    // event) and returns; 0 when no recorder is chosen, no done event was set or a burn still runs.
    // The done event is set when the burn has ended, whatever the outcome, also when 0 is returned.
    int Burn(CNamedPipe* pPipe, uint64_t nSectors, int bSimulate, int nUnused);
    // As above; on the first copy every sector also goes into the image file, which exists only after
    // a burn that succeeded.
    int Burn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, int bFirstCopy, int bSimulate,
             int nUnused);
    // After the done event: empty when the last burn succeeded, else why it did not.
    std::string GetLastBurnError() const;

private:
    int StartBurn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate);
    void BurnThread(CNamedPipe* pPipe, uint64_t nSectors, std::string strImagePath, bool bSimulate);
    bool WriteDisc(CNamedPipe& pipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate,
                   std::string& strError);
    void Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    std::vector<BurnDriveEntry> m_drives;
    ScsiImpUse m_device;
    int m_nWorkIndex = -1;
    int m_nWriteSpeedKBs = 0;
    HWND m_hNotifyWnd = 0;
    CEvent* m_pCancel = nullptr;
    CEvent* m_pDone = nullptr;
    mutable std::mutex m_lock;
    std::string m_strLastError;
    std::thread m_thread;
};
