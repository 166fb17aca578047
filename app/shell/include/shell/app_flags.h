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

// Whether the program is the active application; the preview players pause while it is not.
int IsAppActive();
void SetAppActive(int bActive);

// The last output size estimate of the main window's status bar, in megabytes.
uint64_t GetEstimatedOutputMB();
void SetEstimatedOutputMB(uint64_t nMegabytes);
