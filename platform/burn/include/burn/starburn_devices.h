// The built-in DVD engine's view of the recorders: a list of device records, the selected one, tray
// commands, and the grabber through which a check or a burn talks to one device. It runs over the same
// burning layer as the recorder engine; the disc types are those the engine's checks expect.
#pragma once

#include "burn/burn_drive.h"

#include <memory>
#include <string>
#include <vector>

// Disc types as a grabber reports them.
enum StarBurnDiscType : int {
    kDiscTypeUnknown = 0, // no disc, or one the drive cannot name
    kDiscTypeOther = 1,   // a disc that is neither CD nor DVD recordable media
    kDiscTypeCDR = 2,
    kDiscTypeCDRW = 3,
    kDiscTypeDVDR = 5,
    kDiscTypeDVDRWSequential = 7,
    kDiscTypeDVDRWOverwrite = 8,
    kDiscTypeDVDPlusRW = 9,
    kDiscTypeDVDPlusR = 13,
};

// The disc type of an MMC profile (0: none).
int StarBurnDiscTypeOfProfile(int nProfile);

struct StarBurnDevice {
    std::string strName; // the drive's address in this layer
    std::string strVendor;
    std::string strProduct;
    std::string strRevision;
};

// Disc information as the checks and the burn read it: byte 1 non-zero when the disc is not blank.
struct StarBurnDiscInformation {
    uint8_t bytes[4] = {};
};

// One device, grabbed for one check, tray command or burn.
class CStarBurnGrabber {
public:
    virtual ~CStarBurnGrabber() = default;
    // true when a disc is in and the drive is ready.
    virtual bool TestUnitReady() = 0;
    virtual int GetDiscType() = 0;
    virtual bool GetDiscInformation(StarBurnDiscInformation& info) = 0;
    virtual bool Eject() = 0;
    // The drive itself (null for a grabber that does not reach one).
    virtual CGrabbedBurnDrive* Drive() = 0;
};

class CBurnerDeviceList {
public:
    CBurnerDeviceList() = default;
    virtual ~CBurnerDeviceList() = default;
    CBurnerDeviceList(const CBurnerDeviceList&) = delete;
    CBurnerDeviceList& operator=(const CBurnerDeviceList&) = delete;

    // Lists the recorders the layer can grab, in its order; a recorder that cannot be grabbed is left
    // out. false (with the reason) when there are none.
    bool Enumerate(std::string& strError);
    // Adds a recorder by its address (one the scan does not list, such as a "stdio:FILE" pseudo-drive)
    // when it can be grabbed; its index, or -1 with the reason.
    int Add(const std::string& strAddress, std::string& strError);
    void Select(int nIndex) { m_nSelected = nIndex; }
    // The selected record, or null when the index is -1 or out of range.
    const StarBurnDevice* GetSelected() const;
    int GetCount() const { return static_cast<int>(m_devices.size()); }
    // Closes (bLoad) or opens the selected device's tray.
    bool LoadEject(bool bLoad, std::string& strError);

    // Grabs the device; null with the reason when that fails.
    virtual std::unique_ptr<CStarBurnGrabber> OpenGrabber(const StarBurnDevice& device, std::string& strError);

private:
    std::vector<StarBurnDevice> m_devices;
    int m_nSelected = -1;
};
