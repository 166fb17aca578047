/*
 * Keeps process-wide flags and numbers behind getters and setters, each in an atomic so that any
 * thread can read or set it. The burn button's single flag is built on first use. DirectX-ready,
 * app-active and the system kind start at 1, and the service pack starts at 0.
 */
#include "ui/app_flags.h"

#include "korrin/single_flag.h"
#include "ui/message_box.h"

#include <atomic>

namespace {

std::atomic<int> g_bDirectXReady{1};
std::atomic<int> g_bAppActive{1};
std::atomic<int> g_nSystemKind{1};
std::atomic<int> g_nServicePack{0};
std::atomic<uint64_t> g_nEstimatedOutputMB{0};

} // namespace

CQRXSingleFlag& GetBurnWriteFlag()
{
    static CQRXSingleFlag flag("ButtonBurnWritePressed", CBusyFlag::Scope::User);
    return flag;
}

int IsDirectXReady()
{
    return g_bDirectXReady;
}

void SetDirectXReady(int bReady)
{
    // Any non-zero value is stored as 1, so the getter returns only 0 or 1.
    g_bDirectXReady = bReady ? 1 : 0;
}

int GetSystemKind()
{
    return g_nSystemKind;
}

void SetSystemKind(int nKind)
{
    g_nSystemKind = nKind;
}

int GetServicePackNumber()
{
    return g_nServicePack;
}

void SetServicePackNumber(int nNumber)
{
    g_nServicePack = nNumber;
}

void WarnServicePack()
{
    const char* pText = nullptr;
    // Only kinds 1 and 0 can warn, and only below their pack thresholds. With the starting values,
    // kind 1 and pack 0, the first message shows.
    if (g_nSystemKind == 1 && g_nServicePack < 2)
        pText = "You are running Windows XP. Service pack 2 and Windows Media Player 9 or above need to be installed "
                "to render this media file correctly!";
    else if (g_nSystemKind == 0 && g_nServicePack < 4)
        pText = "You are running Windows 2000. Service pack 4 and Windows Media Player 9 or above need to be "
                "installed to render this media file correctly!";
    if (pText != nullptr)
        ui::ShowMessageBox(nullptr, {pText, "", ui::BoxIcon::None});
}

int IsAppActive()
{
    return g_bAppActive;
}

void SetAppActive(int bActive)
{
    // As with the DirectX flag, any non-zero value becomes 1.
    g_bAppActive = bActive ? 1 : 0;
}

uint64_t GetEstimatedOutputMB()
{
    return g_nEstimatedOutputMB;
}

void SetEstimatedOutputMB(uint64_t nMegabytes)
{
    g_nEstimatedOutputMB = nMegabytes;
}
