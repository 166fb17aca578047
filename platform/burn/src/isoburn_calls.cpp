// libisoburn's header declares libburn's types outside the namespace that libburn's own header puts them
// in for C++, so the two spellings of one C type meet here only, converted where the calls are made.
#include "burn_internal.h"

#include <cstdint>
#include <libisofs/libisofs.h>
#include <libisoburn/libisoburn.h>

namespace {

::burn_drive* Iso(burn::burn_drive* pDrive)
{
    return reinterpret_cast<::burn_drive*>(pDrive);
}

} // namespace

bool IsoburnStart(std::string& strError)
{
    char msg[1024] = "";
    if (isoburn_initialize(msg, 0) > 0)
        return true;
    strError = std::string("cannot start the burning library: ") + msg;
    return false;
}

int IsoburnGrab(const std::string& strAddress, burn::burn_drive_info** ppInfos)
{
    std::string address = strAddress;
    ::burn_drive_info* infos = nullptr;
    const int result = isoburn_drive_scan_and_grab(&infos, address.data(), 1);
    *ppInfos = reinterpret_cast<burn::burn_drive_info*>(infos);
    return result;
}

void IsoburnRelease(burn::burn_drive* pDrive, bool bEject)
{
    isoburn_drive_release(Iso(pDrive), bEject ? 1 : 0);
}

burn::burn_disc_status IsoburnDiscStatus(burn::burn_drive* pDrive)
{
    return isoburn_disc_get_status(Iso(pDrive));
}

bool IsoburnErasable(burn::burn_drive* pDrive)
{
    return isoburn_disc_erasable(Iso(pDrive)) > 0;
}

void IsoburnErase(burn::burn_drive* pDrive, bool bFast)
{
    isoburn_disc_erase(Iso(pDrive), bFast ? 1 : 0);
}

off_t IsoburnAvailableSpace(burn::burn_drive* pDrive)
{
    return isoburn_disc_available_space(Iso(pDrive), nullptr);
}
