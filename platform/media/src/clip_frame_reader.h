// The pictures of one video clip at the times a video group asks for, each turned as the clip says
// it is shown and scaled once straight into a frame of the group's size (whole and centred on black
// when the clip keeps its display aspect ratio, the frame's pixels taken as square; else stretched).
// The clip is read forwards; a time before the picture held, or the first time asked, goes to the key
// frame before it and decodes up to it.
#pragma once

#include "media/filter_site.h"
#include "media/media_types.h"

#include <memory>
#include <string>
#include <vector>

class CClipFrameReader {
public:
    CClipFrameReader();
    ~CClipFrameReader();
    CClipFrameReader(const CClipFrameReader&) = delete;
    CClipFrameReader& operator=(const CClipFrameReader&) = delete;

    // E_FAIL (or the file's own failure) when the file has no picture that can be decoded.
    HRESULT Open(const std::string& strPath, IGraphBuilderCallback* pSite, int nGroupWidth, int nGroupHeight,
                 bool bKeepAspect);
    // The frame (the group's size, bottom-up BGR24 rows of Rgb24Stride bytes) of the latest picture
    // shown at `position` in the file; past the clip's end the last picture stays. Null when the
    // clip cannot be decoded or positioned.
    const uint8_t* FrameAt(REFERENCE_TIME position);

private:
    struct State;
    std::unique_ptr<State> m;
};
