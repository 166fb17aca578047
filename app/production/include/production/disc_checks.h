// The checks of the disc in the recorder before (and between the copies of) an output job: 1 when the
// job may write to it, 0 when not (the user cancelled or declined). Answering Yes to 129 ("simulate is
// not supported" on DVD+R/RW) turns the project's simulate_writing into 1.
#pragma once

#include <functional>

class CBurnEngine;
class CBurnerDeviceList;
class IBurnPrompter;

int BurnEngine_CheckDVDDisc(CBurnEngine* pEngine, int& nSimulateWriting, IBurnPrompter& prompter);
// fnRunEraseDialog runs the erase dialog modally when the user agrees to overwrite a CD-RW.
int BurnEngine_CheckCDDisc(CBurnEngine* pEngine, IBurnPrompter& prompter,
                           const std::function<void()>& fnRunEraseDialog);
int StarBurnEngine_CheckDVDDisc(CBurnerDeviceList* pList, int& nSimulateWriting, IBurnPrompter& prompter);
