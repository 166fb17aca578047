// How long a Matroska or WebM file plays when its header cannot be taken at its word.
#pragma once

#include "media/media_types.h"

#include <optional>
#include <string>

struct AVInputFormat;

// A Matroska file keeps its length in its header, patched in when the recording ends: a recording cut
// short says it lasts what it was meant to, and one written as a stream (as browsers and screen
// recorders write) says nothing. nullopt when the file holds its segment whole, as its header sizes
// it, and bHeaderHasLength: the header's length stands. Otherwise where its last audio or video
// packets end, in the file's own time, as pFormat (the file's demuxer) reads them; 0 when it finds
// none.
std::optional<REFERENCE_TIME> MeasureUnfinishedMatroska(const std::string& strPath, const AVInputFormat* pFormat,
                                                        bool bHeaderHasLength);
