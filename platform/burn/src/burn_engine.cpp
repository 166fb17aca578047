// The engine's recorders and the questions it asks of the disc in the chosen one.
#include "burn/burn_engine.h"

#include <algorithm>
#include <cstring>

namespace {

// DVD 1x in KB/s, the unit of the speed index.
constexpr int kDvdBaseSpeedKBs = 1385;

// Sense data of a drive without a disc: NOT READY, MEDIUM NOT PRESENT.
constexpr uint8_t kSenseNotReady = 2;
constexpr uint8_t kNoMedium = 0x3a;
// The greatest CD time, where a disc bigger than any CD ends.
constexpr uint64_t kLastCdBlock = (99 * 60 + 59) * 75 + 74;

// Copies at most kBurnerNameSize - 1 characters and always ends with a terminator, so a longer
// name is cut to fit.
void CopyName(const std::string& strName, char* pszName)
{
    const size_t n = std::min(strName.size(), CBurnEngine::kBurnerNameSize - 1);
    std::memcpy(pszName, strName.data(), n);
    pszName[n] = '\0';
}

// A record that has only an address, as AddCDBurner makes it, is named by that address.
std::string DisplayName(const BurnDriveEntry& drive)
{
    if (drive.strVendor.empty() && drive.strProduct.empty())
        return drive.strAddress;
    return drive.strVendor + " " + drive.strProduct + " " + drive.strRevision;
}

// Each call grabs anew, and the grab is released when the returned pointer goes. The reason for a
// failed grab is dropped, so callers see only null.
std::unique_ptr<CGrabbedBurnDrive> GrabWorkDrive(const ScsiImpUse& device)
{
    if (device.strAddress.empty())
        return nullptr;
    std::string strError;
    return GrabBurnDrive(device.strAddress, strError);
}

} // namespace

// Splits a block count into a time. For example, 359,996 gives 79 minutes (359,996 / 4,500), 59
// seconds (4,799 % 60) and 71 frames.
Msf Msf::FromBlock(uint64_t nBlock)
{
    return {static_cast<int>(nBlock / (60 * 75)), static_cast<int>(nBlock / 75 % 60), static_cast<int>(nBlock % 75)};
}

// The lock is recorded by address, so it holds across later grabs. Returns 0 only when no device
// is chosen.
int CScorix::PreventRemove(const ScsiImpUse& device, int bLock)
{
    if (device.strAddress.empty())
        return 0;
    CGrabbedBurnDrive::SetTrayLocked(device.strAddress, bLock != 0);
    return 1;
}

int CScorix::ReadDiscInformation(const ScsiImpUse& device, uint8_t* pInfo)
{
    const auto drive = GrabWorkDrive(device);
    if (!drive || pInfo == nullptr)
        return 0;
    const auto info = drive->GetDiscInformation();
    std::copy(info.begin(), info.end(), pInfo);
    // Adds the two seconds (150 frames) by which disc time runs ahead of block addresses. The cap
    // holds the time at 99:59:74 for a disc bigger than any CD. Bytes 21 to 23 then take its
    // minute, second and frame.
    const Msf leadOut = Msf::FromBlock(std::min(drive->GetLeadOutStart() + 150, kLastCdBlock));
    pInfo[21] = static_cast<uint8_t>(leadOut.nMinute);
    pInfo[22] = static_cast<uint8_t>(leadOut.nSecond);
    pInfo[23] = static_cast<uint8_t>(leadOut.nFrame);
    return 1;
}

int CScorix::ReadDiscSpace(const ScsiImpUse& device, uint64_t& nFreeSectors)
{
    const auto drive = GrabWorkDrive(device);
    if (!drive)
        return 0;
    nFreeSectors = drive->GetFreeSectors();
    return 1;
}

CBurnEngine::~CBurnEngine()
{
    if (m_thread.joinable())
        m_thread.join();
}

// The argument is ignored. Only a library that will not start gives 0; a failed scan still returns
// 1, with whatever list came back.
int CBurnEngine::Initialize(int)
{
    std::string strError;
    if (!StartBurnLibrary(strError))
        return 0;
    m_drives = EnumerateBurnDrives(strError);
    return 1;
}

// No grab checks the address; a bad one shows only when a later grab fails.
int CBurnEngine::AddCDBurner(const std::string& strAddress)
{
    if (strAddress.empty())
        return -1;
    m_drives.push_back({strAddress, {}, {}, {}});
    return GetCDBurnerCount() - 1;
}

int CBurnEngine::GetCDBurnerCount() const
{
    return static_cast<int>(m_drives.size());
}

int CBurnEngine::GetCDBurnerName(int nIndex, char* pszName) const
{
    if (nIndex < 0 || nIndex >= GetCDBurnerCount() || pszName == nullptr)
        return 0;
    CopyName(DisplayName(m_drives[static_cast<size_t>(nIndex)]), pszName);
    return 1;
}

int CBurnEngine::SetWorkCDBurner(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCDBurnerCount())
        return 0;
    m_nWorkIndex = nIndex;
    m_device.strAddress = m_drives[static_cast<size_t>(nIndex)].strAddress;
    return 1;
}

int CBurnEngine::GetWorkingBurnerName(char* pszName) const
{
    return GetCDBurnerName(m_nWorkIndex, pszName);
}

void CBurnEngine::SetNotifyEvent(CEvent* pCancel, CEvent* pDone)
{
    m_pCancel = pCancel;
    m_pDone = pDone;
}

// While a burn or erase thread holds the drive, no second grab is tried and the unit reads as not
// ready.
int CBurnEngine::IsUnitReady()
{
    if (m_bBusy)
        return 0;
    const auto drive = GrabWorkDrive(m_device);
    return drive && drive->GetDiscStatus() != BurnDiscStatus::NoDisc ? 1 : 0;
}

int CBurnEngine::GetProfile(int* pnProfile)
{
    const auto drive = GrabWorkDrive(m_device);
    if (!drive || pnProfile == nullptr)
        return 0;
    *pnProfile = drive->GetProfile();
    return 1;
}

int CBurnEngine::IsDiscEmpty(int* pnEmpty)
{
    const auto drive = GrabWorkDrive(m_device);
    if (!drive || pnEmpty == nullptr)
        return 0;
    *pnEmpty = drive->GetDiscStatus() == BurnDiscStatus::Blank ? 1 : 0;
    return 1;
}

int CBurnEngine::GetDiscInfo(uint8_t* pInfo)
{
    const auto drive = GrabWorkDrive(m_device);
    if (!drive || pInfo == nullptr)
        return 0;
    const auto info = drive->GetDiscInformation();
    std::copy(info.begin(), info.end(), pInfo);
    return 1;
}

// The code is cleared first, so a busy engine reports no fault. Without a grabbable drive or a
// disc, it holds the not-ready, medium-absent sense values.
int CBurnEngine::GetErrorCode(uint8_t* pCode)
{
    if (pCode == nullptr)
        return 0;
    std::fill(pCode, pCode + kErrorCodeSize, 0);
    if (m_bBusy)
        return 1; // busy, not faulty
    const auto drive = GrabWorkDrive(m_device);
    if (!drive || drive->GetDiscStatus() == BurnDiscStatus::NoDisc) {
        pCode[0] = 4;
        pCode[1] = kSenseNotReady;
        pCode[2] = kSenseNotReady;
        pCode[3] = kNoMedium;
    }
    return 1;
}

// The grab itself loads the tray, so a load needs nothing more. An eject releases the drive with
// eject, and the pointer's destructor then has nothing to release.
int CBurnEngine::LoadUnload(int bLoad)
{
    std::string strError;
    if (m_bBusy || m_device.strAddress.empty())
        return 0;
    // A grab loads the tray; a release with eject opens it.
    const auto drive = GrabBurnDrive(m_device.strAddress, strError);
    if (!drive)
        return 0;
    return bLoad || drive->Eject(strError) ? 1 : 0;
}

// The index counts DVD 1x steps: index 4 gives 5,540 KB/s.
int CBurnEngine::SetDVDWriteSpeed(int nSpeedIndex)
{
    if (nSpeedIndex < 0)
        return 0;
    m_nWriteSpeedKBs = nSpeedIndex * kDvdBaseSpeedKBs;
    return 1;
}

// Kept as given and passed to cdrdao; 0 leaves the speed option out.
int CBurnEngine::SetCDWriteSpeed(int nSpeedIndex)
{
    if (nSpeedIndex < 0)
        return 0;
    m_nCDSpeed = nSpeedIndex;
    return 1;
}
