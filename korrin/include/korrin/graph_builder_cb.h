// The site of the media graphs built from users' files. Mode 0 admits only the readers and decoders
// of the music formats the program takes (MP3, WAV, WMA), so album music and durations use known
// code; mode 1 admits everything (video albums, probes, trimming).
#pragma once

#include "media/filter_site.h"

class CGraphBuilderCB : public IGraphBuilderCallback {
public:
    explicit CGraphBuilderCB(int nMode = 0) : m_nMode(nMode) {}

    // E_POINTER for a nameless component; mode 0: S_OK for a listed one, else E_FAIL; mode 1: S_OK.
    HRESULT SelectedFilter(const MediaFilterInfo& filter) override;

private:
    const int m_nMode;
};
