// How long an MP4 or MOV file plays when its tables cannot be taken at their word.
#pragma once

#include "media/media_types.h"

#include <optional>
#include <string>

struct AVInputFormat;

// An MP4 or MOV file lists its samples ahead of them: in its movie header, or fragment by fragment (a
// moof before each mdat), as cameras and screen recorders write while they record. A recording cut
// short lists samples that never reached the file, and its length counts them. nullopt when the file's
// boxes follow each other whole to its end and bHeaderHasLength: the header's length stands.
// Otherwise where its last audio or video samples that are wholly in the file end, in the file's own
// time, as pFormat (the file's demuxer) reads them; 0 when it finds none.
std::optional<REFERENCE_TIME> MeasureUnfinishedMp4(const std::string& strPath, const AVInputFormat* pFormat,
                                                   bool bHeaderHasLength);
