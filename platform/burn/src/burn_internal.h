// What the files of the burning layer share: the libraries' headers and the grabbed drive's state.
#pragma once

#include "burn/burn_drive.h"

#include <cstdint>
#include <libburn/libburn.h>

struct CGrabbedBurnDrive::Impl {
    burn::burn_drive_info* pInfos = nullptr; // the one-element list the grab returned; null once released
    burn::burn_drive* pDrive = nullptr;
    std::string strAddress;
};

// libisoburn's calls, which emulate a table of contents on overwriteable media (pseudo-drives among
// them): a grab reads it, erasing a pseudo-drive spoils its file system, and the status follows.
bool IsoburnStart(std::string& strError);
int IsoburnGrab(const std::string& strAddress, burn::burn_drive_info** ppInfos);
void IsoburnRelease(burn::burn_drive* pDrive, bool bEject);
burn::burn_disc_status IsoburnDiscStatus(burn::burn_drive* pDrive);
bool IsoburnErasable(burn::burn_drive* pDrive);
void IsoburnErase(burn::burn_drive* pDrive, bool bFast);
off_t IsoburnAvailableSpace(burn::burn_drive* pDrive);

// The last message of severity SORRY or worse that libburn queued since the last call (all of them are
// taken), or the fallback when there is none.
std::string TakeBurnMessage(const std::string& strFallback);

// Whether the process keeps the drive's tray locked between grabs (CGrabbedBurnDrive::SetTrayLocked).
bool IsTrayLocked(const std::string& strAddress);
// Grabs a real drive with libburn alone and releases it with its tray locked or unlocked.
void ApplyTrayLock(const std::string& strAddress, bool bLocked);

// Polls the drive until it is idle. Cancel asks the drive to stop and keeps waiting for it; the time
// limit (0 = none) gives up waiting. Progress is reported on each poll, in the phase the drive reports (the
// given one while it reports none of its own).
enum class BurnWaitEnd { Idle, Cancelled, TimedOut };
BurnWaitEnd WaitBurnDriveIdle(burn::burn_drive* pDrive, BurnPhase phase, CEvent* pCancel, uint32_t nTimeLimitMs,
                              const BurnProgressFn& progress);
