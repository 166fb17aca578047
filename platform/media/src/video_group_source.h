// The source of a video group: frame n shows the group at n / fps seconds, from 0 to the group's end,
// as bottom-up BGR24 pictures of the group's size, as many as fit whole before the group's end.
// Where no track has a clip the frame is black.
#pragma once

#include "media/filter_site.h"
#include "media/sample_source.h"
#include "media/timeline.h"

#include <memory>

// The timeline and group must outlive the source; files are opened through the site (may be null).
std::unique_ptr<ISampleSource> MakeVideoGroupSource(CTimeline& timeline, CTimelineGroup& group,
                                                    IGraphBuilderCallback* pSite);
// Frames of a group: as many whole frame times as fit in the duration.
int64_t VideoGroupFrameCount(REFERENCE_TIME duration, double dFps);
