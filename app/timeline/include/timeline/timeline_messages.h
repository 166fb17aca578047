// The numbered messages between the album options page and its timeline.
#pragma once

namespace timeline {

inline constexpr unsigned kMsgRebuildVideo = 0xD00;    // to the timeline: rebuild at the next paint
inline constexpr unsigned kMsgSelectMusic = 0xD03;     // both ways: wParam = clip index (lParam 1 from the timeline)
inline constexpr unsigned kMsgTrimMusic = 0xD04;       // to the page: a clip was double-clicked
inline constexpr unsigned kMsgSetLoop = 0xD05;         // to the timeline: wParam = loop flag
inline constexpr unsigned kMsgScrollToCurrent = 0xD06; // to the timeline: scroll to the active photo

} // namespace timeline
