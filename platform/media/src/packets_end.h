// Where a file's pictures and sound end, as its demuxer reads them.
#pragma once

#include "media/media_types.h"

struct AVFormatContext;

// Reads the file's packets on from where its reader stands, until the reader stops (at the end of the
// file, or at the first packet it cannot read): where the last audio or video packet that is whole
// ends, in the file's own time; 0 when there is none. A packet cut short by the end of the file
// counts for nothing: its picture or sound does not decode whole.
REFERENCE_TIME ReadLastPacketEnd(AVFormatContext* pContext);
