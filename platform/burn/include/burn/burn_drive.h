// The recorders as the burning engines see them, over libburn and libisoburn. The libraries start once
// per process; a drive is grabbed for one check, tray command, erase or burn and released after it.
// libburn's "stdio:PATH" pseudo-drives stand for a recorder whose disc is the file PATH.
#pragma once

#include "core/event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Addresses of pseudo-drives listed after the real drives, separated by '|' (tests set it).
inline constexpr const char* kPseudoDrivesVariable = "LUMIVANE_PSEUDO_DRIVES";

struct BurnDriveEntry {
    std::string strAddress; // what GrabBurnDrive takes
    std::string strVendor;
    std::string strProduct;
    std::string strRevision;
};

// Starts libburn and libisoburn on the first call; false (with the reason) when they cannot start.
bool StartBurnLibrary(std::string& strError);

// The real drives, then the pseudo-drives of kPseudoDrivesVariable; empty with the reason when there are
// none (a failed scan for real drives leaves the pseudo-drives listed).
std::vector<BurnDriveEntry> EnumerateBurnDrives(std::string& strError);

enum class BurnDiscStatus { NoDisc, Blank, Appendable, Full, Unsuitable };

struct BurnSpeeds {
    int nReadKBs = 0;     // current read speed, KB/s (0 when the drive does not say)
    int nMaxWriteKBs = 0; // highest write speed of the disc in the drive
    int nMinWriteKBs = 0;
};

// What the drive is doing. Writing covers the data; Padding the zero sectors after it; the drive then
// flushes its cache (ClosingTrack), writes the lead-out and closes the session (finalising).
enum class BurnPhase { Writing, Padding, ClosingTrack, LeadOut, ClosingSession, Erasing, Formatting };
// Reported on every poll of a busy drive: its phase and the progress of it (sectors done and total while
// writing; done and total of the drive's steps otherwise, 0 and 0 when the drive does not say).
using BurnProgressFn = std::function<void(BurnPhase phase, uint64_t nDone, uint64_t nTotal)>;

// Reads up to cbBuffer bytes of the data to burn into pBuffer: cbRead 0 with no error is the end of the
// data. It must return (operation_canceled) soon after the cancel event is set.
using BurnReadFn = std::function<std::error_code(uint8_t* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel)>;

// A reader over a descriptor (the read end of a pipe), waiting for data in short polls.
BurnReadFn ReadBurnDataFrom(int fd);

struct BurnWriteRequest {
    BurnReadFn read;           // delivers the sectors
    uint64_t nSectors = 0;     // 2048-byte sectors to write; the pipe must deliver all of them
    uint64_t nPadSectors = 0;  // zero sectors written after them
    bool bSimulate = false;    // a real drive goes through the motions, a pseudo-drive writes nothing
    int nWriteSpeedKBs = 0;    // 0 = the drive's highest
    CEvent* pCancel = nullptr; // stops the write (and any wait for the pipe)
    int fdCopy = -1;           // when open, every byte burned is also written there (an image file)
    BurnProgressFn progress;
};

class CGrabbedBurnDrive;

// Grabs the drive at the address (loading its tray); null with the reason when that fails.
std::unique_ptr<CGrabbedBurnDrive> GrabBurnDrive(const std::string& strAddress, std::string& strError);

class CGrabbedBurnDrive {
public:
    ~CGrabbedBurnDrive(); // releases the drive
    CGrabbedBurnDrive(const CGrabbedBurnDrive&) = delete;
    CGrabbedBurnDrive& operator=(const CGrabbedBurnDrive&) = delete;

    // The MMC current profile. A pseudo-drive has none (0xffff); a random-access file behaves like an
    // overwriteable DVD-RW (0x13), a write-only one (a pipe, a device) like a DVD-R (0x11).
    int GetProfile() const;
    BurnDiscStatus GetDiscStatus() const;
    bool IsErasable() const;
    // MMC disc information: byte 2 holds the disc status in bits 0-1 (0 blank, 1 appendable,
    // 2 complete) and the erasable flag in bit 4.
    std::array<uint8_t, 34> GetDiscInformation() const;
    // Free 2048-byte sectors on the disc.
    uint64_t GetFreeSectors() const;
    // The block address where the lead-out of a disc filled up would start: the disc's last possible
    // lead-out as the drive reports it, else its written and free sectors.
    uint64_t GetLeadOutStart() const;
    // A rewritable DVD that must be formatted before it takes data.
    bool NeedsFormatting() const;
    // Formats it; progress and the end as Erase.
    bool Format(CEvent* pCancel, const BurnProgressFn& progress, std::string& strError);
    BurnSpeeds GetSpeeds() const;

    // Releases the drive with its tray opened; the object is then spent (every later call fails).
    bool Eject(std::string& strError);
    // Whether the drive's tray stays locked between the grabs of this process (a pseudo-drive has no
    // tray: the lock is only remembered). The lock holds from the next release.
    static void SetTrayLocked(const std::string& strAddress, bool bLocked);

    // Blanks the disc (bFull: the whole of it, else its headers only). A pseudo-drive's file loses its
    // file system. Ends with failure after nTimeLimitMs or when the cancel event stops the wait.
    bool Erase(bool bFull, CEvent* pCancel, uint32_t nTimeLimitMs, const BurnProgressFn& progress,
               std::string& strError);

    // Writes exactly request.nSectors sectors as one data track. Fails when the pipe ends early, when
    // reading it fails, when the drive fails or on cancel; waits for the drive to stop in every case.
    bool Write(const BurnWriteRequest& request, std::string& strError);

private:
    friend std::unique_ptr<CGrabbedBurnDrive> GrabBurnDrive(const std::string&, std::string&);
    struct Impl;
    explicit CGrabbedBurnDrive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
