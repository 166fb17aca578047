// Asks the product's web site whether a newer version exists: "version.ini" is fetched from the update
// base address (a setting) into the temporary base folder, where it stays until the next check, and its
// "Gerneral" keys "version" (hundredths: 137 is 1.37) and "build" are compared with the program's own.
// The answer is posted to the notification window, if one is set when it comes: 1926 newer, 1927 latest
// (both with the file's version and build), 1928 failed (the error text is the message's payload, freed
// with the message).
#pragma once

#include "core/messages.h"

#include <optional>
#include <string>
#include <string_view>

class QUrl;

inline constexpr UINT WM_NEW_VERSION_FOUND = 1926;
inline constexpr UINT WM_LATEST_VERSION = 1927;
inline constexpr UINT WM_VERSION_CHECK_FAILED = 1928;

// Replies larger than this are refused.
inline constexpr long long kMaxVersionFileSize = 64 * 1024;

struct VersionNumbers {
    int nVersion = 0;
    int nBuild = 0;
    auto operator<=>(const VersionNumbers&) const = default;
};

// This program's version and build.
VersionNumbers GetOwnVersion();
// A file names a newer program when its version or its build is above the program's own, each on its
// own (a higher build of a lower version counts too).
bool IsNewerVersion(const VersionNumbers& found);

// Both keys of section "Gerneral" as whole numbers; nullopt when either is missing or not a number.
std::optional<VersionNumbers> ParseVersionFile(std::string_view text);

// The one window answers go to; 0 for none. Set and read on the GUI thread.
void SetUpdateNotifyWindow(HWND hWnd);
HWND GetUpdateNotifyWindow();

// Whether the address may be asked: https, or http to the loopback interface.
bool IsAllowedUpdateAddress(const QUrl& url);

// Starts one check of "<base>/version.ini" on the GUI thread's event loop and returns at once; false
// (nothing started, nothing posted) for an empty base address.
bool StartUpdateCheck(const std::string& strBaseAddress);
