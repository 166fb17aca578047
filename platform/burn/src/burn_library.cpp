#include "burn_internal.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

// libburn's header puts its C interface into this namespace when read by a C++ compiler.
using namespace burn;

namespace {

constexpr int kScanTimeLimitSeconds = 30;

struct LibraryState {
    bool bStarted = false;
    std::string strError;
};

const LibraryState& Library()
{
    static const LibraryState state = [] {
        LibraryState s;
        if (!IsoburnStart(s.strError))
            return s;
        // Messages are collected by TakeBurnMessage, never printed.
        char queue[] = "SORRY", print[] = "NEVER", prefix[] = "burn: ";
        burn_msgs_set_severities(queue, print, prefix);
        s.bStarted = true;
        return s;
    }();
    return state;
}

std::vector<std::string> PseudoDriveAddresses()
{
    std::vector<std::string> addresses;
    const char* text = std::getenv(kPseudoDrivesVariable);
    if (text == nullptr)
        return addresses;
    std::string rest = text;
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find('|', start), rest.size());
        if (end > start)
            addresses.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return addresses;
}

} // namespace

bool StartBurnLibrary(std::string& strError)
{
    if (!Library().bStarted)
        strError = Library().strError;
    return Library().bStarted;
}

std::string TakeBurnMessage(const std::string& strFallback)
{
    std::string strLast;
    char minimum[] = "SORRY", severity[80], text[BURN_MSGS_MESSAGE_LEN];
    int code = 0, osErrno = 0;
    while (burn_msgs_obtain(minimum, &code, text, &osErrno, severity) > 0)
        strLast = text;
    return strLast.empty() ? strFallback : strLast;
}

std::vector<BurnDriveEntry> EnumerateBurnDrives(std::string& strError)
{
    std::vector<BurnDriveEntry> drives;
    if (!StartBurnLibrary(strError))
        return drives;
    // Scanning fails while this process holds a drive, so only one scan runs at a time.
    static std::mutex scanMutex;
    std::lock_guard lock(scanMutex);
    std::string strScanError;
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    // The scan runs in the background; 0 means it has not finished.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kScanTimeLimitSeconds);
    int scan = 0;
    while ((scan = burn_drive_scan(&infos, &count)) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A system without drives (or without the right to look for them) still has the pseudo-drives.
    if (scan <= 0)
        strScanError = TakeBurnMessage(scan == 0 ? "scanning for drives took too long" : "cannot scan for drives");
    for (unsigned int i = 0; scan > 0 && i < count; ++i) {
        char address[BURN_DRIVE_ADR_LEN] = "";
        if (burn_drive_get_adr(&infos[i], address) > 0)
            drives.push_back({address, infos[i].vendor, infos[i].product, infos[i].revision});
        // Scanned drives stay locked until forgotten; they are grabbed again for each operation.
        burn_drive_info_forget(&infos[i], 0);
    }
    if (scan > 0)
        burn_drive_info_free(infos);
    for (std::string& address : PseudoDriveAddresses())
        drives.push_back({std::move(address), "", "", ""});
    if (drives.empty())
        strError = strScanError;
    return drives;
}
