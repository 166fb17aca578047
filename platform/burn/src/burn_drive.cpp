/*
 * Grabs one recorder through libisoburn, answers the engine's questions about its disc, and runs
 * its format and erase jobs. A CGrabbedBurnDrive owns the grab: its Impl keeps the drive info
 * array, the drive and the address, and Eject or the destructor hands the drive back. Once pInfos
 * is null, every query returns its empty value. Format and Erase start a library job that runs in
 * the background, then poll it through WaitBurnDriveIdle, which turns drive states into phases for
 * the progress callback. Tray locks are kept in a process-wide address set under a mutex, so a
 * lock outlives each grab and is put back after each release.
 */
#include "burn_internal.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

// libburn's header puts its C interface into this namespace when read by a C++ compiler.
using namespace burn;

namespace {

// Pause between polls in WaitBurnDriveIdle, and also the longest single wait on the cancel event.
constexpr uint32_t kPollMs = 100;
constexpr int kProfileNone = 0xffff;
constexpr int kProfileDvdMinusR = 0x11;
constexpr int kProfileDvdRwOverwrite = 0x13;
constexpr int kRoleRealDrive = 1;
constexpr int kRoleSequentialFile = 3;

// Maps a drive status to the phase to report. Any status without a phase of its own takes
// fallback, the phase of the job being waited on.
BurnPhase PhaseOf(burn_drive_status status, BurnPhase fallback)
{
    switch (status) {
    case BURN_DRIVE_WRITING: return BurnPhase::Writing;
    case BURN_DRIVE_CLOSING_TRACK: return BurnPhase::ClosingTrack;
    case BURN_DRIVE_WRITING_LEADOUT: return BurnPhase::LeadOut;
    case BURN_DRIVE_CLOSING_SESSION: return BurnPhase::ClosingSession;
    case BURN_DRIVE_ERASING: return BurnPhase::Erasing;
    case BURN_DRIVE_FORMATTING: return BurnPhase::Formatting;
    default: return fallback;
    }
}

// Function-local statics are built on first use, so the lock set exists before any grab or release
// touches it.
std::mutex& TrayLockMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& LockedTrays()
{
    static std::set<std::string> addresses;
    return addresses;
}

} // namespace

// Starts the library first. On a failed grab, the library's pending message becomes the reason.
// The drive is the first entry of the returned array, which the Impl owns until Eject or
// destruction.
std::unique_ptr<CGrabbedBurnDrive> GrabBurnDrive(const std::string& strAddress, std::string& strError)
{
    if (!StartBurnLibrary(strError))
        return nullptr;
    auto impl = std::make_unique<CGrabbedBurnDrive::Impl>();
    // libisoburn's grab also reads the table of contents it keeps for overwriteable media, so that an
    // erased pseudo-drive reads as blank.
    if (IsoburnGrab(strAddress, &impl->pInfos) <= 0) {
        strError = TakeBurnMessage("cannot open drive " + strAddress);
        return nullptr;
    }
    impl->pDrive = impl->pInfos[0].drive;
    impl->strAddress = strAddress;
    return std::unique_ptr<CGrabbedBurnDrive>(new CGrabbedBurnDrive(std::move(impl)));
}

CGrabbedBurnDrive::CGrabbedBurnDrive(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

CGrabbedBurnDrive::~CGrabbedBurnDrive()
{
    if (m_impl->pInfos == nullptr)
        return;
    IsoburnRelease(m_impl->pDrive, false);
    burn_drive_info_free(m_impl->pInfos);
    // A release unlocks the tray; a locked one is locked again at once.
    if (IsTrayLocked(m_impl->strAddress))
        ApplyTrayLock(m_impl->strAddress, true);
}

// Returns 0 when the drive was released or the query fails. A drive that reports kProfileNone is
// given a profile by its role: a sequential-file drive reads as DVD-R, and any other as
// overwriteable DVD-RW.
int CGrabbedBurnDrive::GetProfile() const
{
    if (m_impl->pInfos == nullptr)
        return 0;
    int profile = 0;
    char name[80] = "";
    if (burn_disc_get_profile(m_impl->pDrive, &profile, name) <= 0)
        return 0;
    if (profile != kProfileNone)
        return profile;
    return burn_drive_get_drive_role(m_impl->pDrive) == kRoleSequentialFile ? kProfileDvdMinusR
                                                                            : kProfileDvdRwOverwrite;
}

// Any library status other than these four reads as Unsuitable.
BurnDiscStatus CGrabbedBurnDrive::GetDiscStatus() const
{
    if (m_impl->pInfos == nullptr)
        return BurnDiscStatus::NoDisc;
    switch (IsoburnDiscStatus(m_impl->pDrive)) {
    case BURN_DISC_BLANK: return BurnDiscStatus::Blank;
    case BURN_DISC_APPENDABLE: return BurnDiscStatus::Appendable;
    case BURN_DISC_FULL: return BurnDiscStatus::Full;
    case BURN_DISC_EMPTY: return BurnDiscStatus::NoDisc;
    default: return BurnDiscStatus::Unsuitable;
    }
}

bool CGrabbedBurnDrive::IsErasable() const
{
    return m_impl->pInfos != nullptr && IsoburnErasable(m_impl->pDrive);
}

// Builds the block from the status alone: byte 2 holds 0 (blank), 1 (appendable) or 2 (complete),
// plus 0x10 when erasable. An appendable rewritable disc, for example, gives 0x11. All other bytes
// stay zero.
std::array<uint8_t, 34> CGrabbedBurnDrive::GetDiscInformation() const
{
    std::array<uint8_t, 34> info{};
    info[1] = static_cast<uint8_t>(info.size() - 2); // data length after its own two bytes
    const BurnDiscStatus status = GetDiscStatus();
    const uint8_t discStatus = status == BurnDiscStatus::Appendable ? 1 : status == BurnDiscStatus::Full ? 2 : 0;
    info[2] = static_cast<uint8_t>(discStatus | (IsErasable() ? 0x10 : 0));
    return info;
}

// For example, 4,700,372,992 free bytes give 2,295,104 sectors; zero or a negative answer gives 0.
uint64_t CGrabbedBurnDrive::GetFreeSectors() const
{
    if (m_impl->pInfos == nullptr)
        return 0;
    const off_t bytes = IsoburnAvailableSpace(m_impl->pDrive);
    return bytes > 0 ? static_cast<uint64_t>(bytes) / 2048 : 0;
}

// Tries three sources in turn: the end address from the ATIP; for a full disc, the read capacity;
// otherwise the next writable address plus the free sectors. For example, a next writable address
// of 1,000 with 1,000 free sectors gives 2,000.
uint64_t CGrabbedBurnDrive::GetLeadOutStart() const
{
    if (m_impl->pInfos == nullptr)
        return 0;
    int start = 0, end = 0;
    if (burn_disc_read_atip(m_impl->pDrive) > 0 && burn_drive_get_start_end_lba(m_impl->pDrive, &start, &end, 0) > 0 &&
        end > 0)
        return static_cast<uint64_t>(end);
    // A complete disc ends where its readable data end; another one can be written up to its free space.
    if (GetDiscStatus() == BurnDiscStatus::Full) {
        int capacity = 0;
        return burn_get_read_capacity(m_impl->pDrive, &capacity, 0) > 0 ? static_cast<uint64_t>(capacity) : 0;
    }
    int nextWritable = 0;
    if (burn_disc_track_lba_nwa(m_impl->pDrive, nullptr, 0, &start, &nextWritable) <= 0)
        nextWritable = 0;
    return static_cast<uint64_t>(std::max(nextWritable, 0)) + GetFreeSectors();
}

// Only a drive with role kRoleRealDrive can need formatting; any other role answers false.
bool CGrabbedBurnDrive::NeedsFormatting() const
{
    if (m_impl->pInfos == nullptr || burn_drive_get_drive_role(m_impl->pDrive) != kRoleRealDrive)
        return false;
    int status = 0, count = 0;
    off_t size = 0;
    unsigned int blockSize = 0;
    return burn_disc_get_formats(m_impl->pDrive, &status, &size, &blockSize, &count) > 0 &&
           status == BURN_FORMAT_IS_UNFORMATTED;
}

// The wait has no time limit, so it ends only when the drive is idle or the job is cancelled. A
// job that ends idle may still have failed, so burn_drive_wrote_well decides the result.
bool CGrabbedBurnDrive::Format(CEvent* pCancel, const BurnProgressFn& progress, std::string& strError)
{
    if (m_impl->pInfos == nullptr) {
        strError = "the drive was released";
        return false;
    }
    // The message returned here is dropped, so a message taken after a failure comes from this
    // job.
    TakeBurnMessage({});
    burn_disc_format(m_impl->pDrive, 0, 0);
    if (WaitBurnDriveIdle(m_impl->pDrive, BurnPhase::Formatting, pCancel, 0, progress) != BurnWaitEnd::Idle) {
        strError = "formatting was cancelled";
        return false;
    }
    if (burn_drive_wrote_well(m_impl->pDrive) <= 0) {
        strError = TakeBurnMessage("formatting failed");
        return false;
    }
    return true;
}

BurnSpeeds CGrabbedBurnDrive::GetSpeeds() const
{
    if (m_impl->pInfos == nullptr)
        return {};
    return {burn_drive_get_read_speed(m_impl->pDrive), burn_drive_get_write_speed(m_impl->pDrive),
            burn_drive_get_min_write_speed(m_impl->pDrive)};
}

// The release ejects, so the tray opens. Clearing the pointers makes the destructor skip its
// release and its tray relock, and makes every query report a released drive.
bool CGrabbedBurnDrive::Eject(std::string& strError)
{
    if (m_impl->pInfos == nullptr) {
        strError = "the drive was released";
        return false;
    }
    IsoburnRelease(m_impl->pDrive, true);
    burn_drive_info_free(m_impl->pInfos);
    m_impl->pInfos = nullptr;
    m_impl->pDrive = nullptr;
    return true;
}

bool IsTrayLocked(const std::string& strAddress)
{
    std::lock_guard lock(TrayLockMutex());
    return LockedTrays().count(strAddress) != 0;
}

// Makes a second, plain grab, which needs a writable char buffer; hence the copy. Ending that grab
// with leave_locked keeps the tray locked, and a release leaves it unlocked. If the grab fails,
// the tray stays as it was.
void ApplyTrayLock(const std::string& strAddress, bool bLocked)
{
    // Only a real drive has a tray; libisoburn's grab would set up what a plain release cannot undo.
    if (strAddress.rfind("stdio:", 0) == 0)
        return;
    std::string address = strAddress;
    burn_drive_info* infos = nullptr;
    if (burn_drive_scan_and_grab(&infos, address.data(), 0) <= 0)
        return;
    if (bLocked)
        burn_drive_leave_locked(infos[0].drive, 0);
    else
        burn_drive_release(infos[0].drive, 0);
    burn_drive_info_free(infos);
}

// The set is updated first, and the mutex is dropped before ApplyTrayLock grabs the drive. From
// then on, the destructor of any grab of this address locks the tray again.
void CGrabbedBurnDrive::SetTrayLocked(const std::string& strAddress, bool bLocked)
{
    {
        std::lock_guard lock(TrayLockMutex());
        if (bLocked)
            LockedTrays().insert(strAddress);
        else
            LockedTrays().erase(strAddress);
    }
    ApplyTrayLock(strAddress, bLocked);
}

// Polls until the drive is idle. A time limit of 0 means no limit. The limit is checked on each
// pass even after a cancel, so a cancelled job that overruns returns TimedOut. Negative sector
// counts reach progress as 0.
BurnWaitEnd WaitBurnDriveIdle(burn_drive* pDrive, BurnPhase phase, CEvent* pCancel, uint32_t nTimeLimitMs,
                              const BurnProgressFn& progress)
{
    const auto start = std::chrono::steady_clock::now();
    bool bCancelled = false;
    for (;;) {
        burn_progress p{};
        const burn_drive_status status = burn_drive_get_status(pDrive, &p);
        if (status == BURN_DRIVE_IDLE)
            return bCancelled ? BurnWaitEnd::Cancelled : BurnWaitEnd::Idle;
        if (progress)
            progress(PhaseOf(status, phase), static_cast<uint64_t>(std::max(p.sector, 0)),
                     static_cast<uint64_t>(std::max(p.sectors, 0)));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (nTimeLimitMs != 0 && elapsed > std::chrono::milliseconds(nTimeLimitMs))
            return BurnWaitEnd::TimedOut;
        // The drive is asked to stop once; the wait goes on until it has, since a drive must not be
        // released while it works.
        if (!bCancelled && pCancel != nullptr && pCancel->Wait(kPollMs)) {
            burn_drive_cancel(pDrive);
            bCancelled = true;
        } else if (bCancelled || pCancel == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
    }
}

// Refuses a released drive or a disc that cannot be erased before starting anything. The erase is
// quick unless bFull. It then waits and checks like Format, but with a time limit.
bool CGrabbedBurnDrive::Erase(bool bFull, CEvent* pCancel, uint32_t nTimeLimitMs, const BurnProgressFn& progress,
                              std::string& strError)
{
    if (m_impl->pInfos == nullptr) {
        strError = "the drive was released";
        return false;
    }
    if (!IsErasable()) {
        strError = "the disc cannot be erased";
        return false;
    }
    TakeBurnMessage({});
    IsoburnErase(m_impl->pDrive, !bFull);
    switch (WaitBurnDriveIdle(m_impl->pDrive, BurnPhase::Erasing, pCancel, nTimeLimitMs, progress)) {
    case BurnWaitEnd::Cancelled: strError = "erasing was cancelled"; return false;
    case BurnWaitEnd::TimedOut: strError = "the drive did not finish erasing in time"; return false;
    case BurnWaitEnd::Idle: break;
    }
    if (burn_drive_wrote_well(m_impl->pDrive) <= 0) {
        strError = TakeBurnMessage("erasing failed");
        return false;
    }
    return true;
}
