// What the disc writer needs of a CD burner for disc-at-once writing. The burning layer provides the
// real engine; tests provide a fake one. Every call that can wait takes the job's cancel event.
#pragma once

#include "core/event.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CBurnEngine {
public:
    virtual ~CBurnEngine() = default;

    // The binary cue sheet: 8-byte entries, handed over once before anything else.
    virtual void SetCueSheet(const uint8_t* pCueSheet, size_t cbCueSheet) = 0;
    // 1 or 2; the writer tries 1 first.
    virtual void SetCDWritingMode(int nMode) = 0;
    // Non-zero when the engine wants raw, scrambled 2352-byte sectors in its current writing mode.
    virtual int IsCDWritingRawMode() = 0;
    // Each returns non-zero on success; `strMessage` receives the engine's own text about a failure.
    virtual int InitDAO(std::string& strMessage, CEvent* pCancel) = 0;
    virtual int StartDAO(std::string& strMessage, CEvent* pCancel) = 0;
    virtual int WriteData(uint32_t dwFirstSector, const uint8_t* pData, size_t cbData, CEvent* pCancel) = 0;
    virtual void SetLeadoutStart(uint32_t dwSectors) = 0;
    virtual int FinishDAO(std::string& strMessage, CEvent* pCancel) = 0;
};
