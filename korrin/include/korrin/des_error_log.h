// Writes what an editing timeline reports into the program's log.
#pragma once

#include "media/timeline.h"

class CDESErrorLog : public IMediaErrorLog {
public:
    // One error line "DES Callback Error: ErrorCode=0x%x[ ErrorDesc=%s]", and a second one with the
    // extra information when there is some; lines are cut at 1024 characters. Always S_OK.
    HRESULT LogError(long nSeverity, const std::string& strDescription, long nErrorCode, HRESULT hr,
                     const ExtraInfo* pExtra) override;
};
