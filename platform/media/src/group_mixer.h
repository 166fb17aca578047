// The source of an audio group: the sum of its tracks, each clip's sound scaled by the volume
// envelopes of its track, as 16-bit PCM of the group's format from 0 to the group's end.
#pragma once

#include "media/filter_site.h"
#include "media/sample_source.h"
#include "media/timeline.h"

#include <memory>

// The timeline and group must outlive the source; files are opened through the site (may be null).
std::unique_ptr<ISampleSource> MakeGroupMixSource(CTimeline& timeline, CTimelineGroup& group,
                                                  IGraphBuilderCallback* pSite);
