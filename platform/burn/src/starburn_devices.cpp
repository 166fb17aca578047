/*
 * Adapts drives grabbed through the burning layer to the CStarBurnGrabber interface and keeps the
 * list of recorders to choose from. Enumerate and Add keep an address only if OpenGrabber can grab
 * it at that moment. LoadEject grabs the selected drive anew on each call. CLayerGrabber owns one
 * grabbed drive and answers readiness, disc type and disc information from that drive's disc
 * status and profile.
 */
#include "burn/starburn_devices.h"

namespace {

// Owns the grabbed drive; readiness is simply "a disc is present", and the disc type is asked only
// when one is.
class CLayerGrabber final : public CStarBurnGrabber {
public:
    explicit CLayerGrabber(std::unique_ptr<CGrabbedBurnDrive> drive) : m_drive(std::move(drive)) {}
    bool TestUnitReady() override { return m_drive->GetDiscStatus() != BurnDiscStatus::NoDisc; }
    int GetDiscType() override
    {
        return TestUnitReady() ? StarBurnDiscTypeOfProfile(m_drive->GetProfile()) : kDiscTypeUnknown;
    }
    bool GetDiscInformation(StarBurnDiscInformation& info) override
    {
        const BurnDiscStatus status = m_drive->GetDiscStatus();
        if (status == BurnDiscStatus::NoDisc || status == BurnDiscStatus::Unsuitable)
            return false;
        info = {};
        // Only the second byte is set: 0 for a blank disc, 1 for any other status that gets this
        // far; every other byte stays zero.
        info.bytes[1] = status == BurnDiscStatus::Blank ? 0 : 1;
        return true;
    }
    bool Eject() override
    {
        std::string strError;
        return m_drive->Eject(strError);
    }
    CGrabbedBurnDrive* Drive() override { return m_drive.get(); }

private:
    std::unique_ptr<CGrabbedBurnDrive> m_drive;
};

} // namespace

// A profile of 0 yields unknown, and any profile not listed yields kDiscTypeOther; a file
// pseudo-drive reports 0x13 and so becomes kDiscTypeDVDRWOverwrite.
int StarBurnDiscTypeOfProfile(int nProfile)
{
    switch (nProfile) {
    case 0: return kDiscTypeUnknown;
    case 0x09: return kDiscTypeCDR;
    case 0x0a: return kDiscTypeCDRW;
    case 0x11: return kDiscTypeDVDR;
    case 0x13: return kDiscTypeDVDRWOverwrite;
    case 0x14: return kDiscTypeDVDRWSequential;
    case 0x1a: return kDiscTypeDVDPlusRW;
    case 0x1b: return kDiscTypeDVDPlusR;
    default: return kDiscTypeOther;
    }
}

bool CBurnerDeviceList::Enumerate(std::string& strError)
{
    m_devices.clear();
    m_nSelected = -1;
    for (const BurnDriveEntry& drive : EnumerateBurnDrives(strError)) {
        std::string strGrabError;
        // The grabber is a temporary, destroyed at the end of this statement, so the drive is
        // grabbed only to test it; its error is dropped, and a drive that cannot be grabbed is
        // left out of the list.
        if (OpenGrabber({drive.strAddress, {}, {}, {}}, strGrabError))
            m_devices.push_back({drive.strAddress, drive.strVendor, drive.strProduct, drive.strRevision});
    }
    if (m_devices.empty() && strError.empty())
        strError = "no recorder can be reached";
    return !m_devices.empty();
}

int CBurnerDeviceList::Add(const std::string& strAddress, std::string& strError)
{
    if (!OpenGrabber({strAddress, {}, {}, {}}, strError))
        return -1;
    // Nothing checks for duplicates: adding a listed address again appends a second entry, and the
    // new entry's index is returned.
    m_devices.push_back({strAddress, {}, {}, {}});
    return GetCount() - 1;
}

const StarBurnDevice* CBurnerDeviceList::GetSelected() const
{
    if (m_nSelected < 0 || m_nSelected >= GetCount())
        return nullptr;
    return &m_devices[static_cast<size_t>(m_nSelected)];
}

bool CBurnerDeviceList::LoadEject(bool bLoad, std::string& strError)
{
    const StarBurnDevice* pDevice = GetSelected();
    if (pDevice == nullptr) {
        strError = "no recorder is selected";
        return false;
    }
    // A grab loads the tray.
    auto grabber = OpenGrabber(*pDevice, strError);
    // Loading needs nothing beyond the grab itself; only an eject calls the grabber, and the
    // short-circuit skips it when the grab failed.
    return grabber && (bLoad || grabber->Eject());
}

std::unique_ptr<CStarBurnGrabber> CBurnerDeviceList::OpenGrabber(const StarBurnDevice& device, std::string& strError)
{
    auto drive = GrabBurnDrive(device.strName, strError);
    if (!drive)
        return nullptr;
    return std::make_unique<CLayerGrabber>(std::move(drive));
}
