// Process-wide states the shell keeps for the program's other windows.
#pragma once

#include <cstdint>

class CQRXSingleFlag;

// "ButtonBurnWritePressed": held while a burn started from the burn view runs, in any of the user's
// copies of the program. A project handed over by a later start is not opened meanwhile.
CQRXSingleFlag& GetBurnWriteFlag();

// Whether previews and output jobs may draw video. Set by the main window's start-up check; the
// drawing layer here needs nothing installed, so the check always finds it ready.
int IsDirectXReady();
void SetDirectXReady(int bReady);

// The system the program runs on, as the main window's start-up check finds it: kind 0 and 1 are the
// old systems whose media playback needs a service pack; this system is neither (kSystemKindOther).
inline constexpr int kSystemKindOther = 2;
int GetSystemKind();
void SetSystemKind(int nKind);
int GetServicePackNumber();
void SetServicePackNumber(int nNumber);
// Tells the user which service pack media playback needs, on the old systems below it; shows nothing
// on any other system.
void WarnServicePack();

// Whether the program is the active application; the preview players pause while it is not.
int IsAppActive();
void SetAppActive(int bActive);

// The last output size estimate of the main window's status bar, in megabytes.
uint64_t GetEstimatedOutputMB();
void SetEstimatedOutputMB(uint64_t nMegabytes);
