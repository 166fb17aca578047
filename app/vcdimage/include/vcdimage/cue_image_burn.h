// A finished BIN/CUE image of 2352-byte mode-2 sectors (a Video CD or Super Video CD) written onto the
// disc in a recorder through cdrdao, which takes the cue sheet as it is: the burning library's own
// disc-at-once writing stops at mode 2. The VCD/SVCD job and lvdev both burn this way.
#pragma once

#include "vcdimage/image_sink.h"

#include <string>

// Writes the image of strCuePath with the owner's burn engine (its chosen recorder and CD speed),
// reporting to the owner's window as the disc writer does: WM_VCD_DAO_MODE at the start,
// WM_VCD_DAO_PROGRESS in sectors of the owner's total, then WM_VCD_DAO_DONE, or WM_VCD_DAO_FAILED with
// the reason unless the owner's cancel event ended the writing. 1 when the disc was written; 0, with the
// reason in strError, when it was not or the owner has no burn engine.
int BurnCueBinImage(const VcdWriteOwner& owner, const std::string& strCuePath, bool bSimulate, std::string& strError);
