// The engine's recorders and the questions it asks of the disc in the chosen one.
#include "burn/burn_engine.h"

#include <algorithm>
#include <cstring>

namespace {

// DVD 1x in KB/s, the unit of the speed index.
constexpr int kDvdBaseSpeedKBs = 1385;

void CopyName(const std::string& strName, char* pszName)
{
    const size_t n = std::min(strName.size(), CBurnEngine::kBurnerNameSize - 1);
    std::memcpy(pszName, strName.data(), n);
    pszName[n] = '\0';
}

std::string DisplayName(const BurnDriveEntry& drive)
{
    if (drive.strVendor.empty() && drive.strProduct.empty())
        return drive.strAddress;
    return drive.strVendor + " " + drive.strProduct + " " + drive.strRevision;
}

std::unique_ptr<CGrabbedBurnDrive> GrabWorkDrive(const ScsiImpUse& device)
{
    if (device.strAddress.empty())
        return nullptr;
    std::string strError;
    return GrabBurnDrive(device.strAddress, strError);
}

} // namespace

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

int CBurnEngine::Initialize(int)
{
    std::string strError;
    if (!StartBurnLibrary(strError))
        return 0;
    m_drives = EnumerateBurnDrives(strError);
    return 1;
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

int CBurnEngine::IsUnitReady()
{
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

int CBurnEngine::SetDVDWriteSpeed(int nSpeedIndex)
{
    if (nSpeedIndex < 0)
        return 0;
    m_nWriteSpeedKBs = nSpeedIndex * kDvdBaseSpeedKBs;
    return 1;
}
