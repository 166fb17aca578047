// The playlist file (PLAYLIST/NNNNN.mpls) playing one clip from its first picture to the end of its
// last, with its video and sound, and a chapter mark at its start and then every so many minutes.
#pragma once

#include "bdmux/clip_streams.h"

#include <cstdint>
#include <string>
#include <vector>

// nChapterMinutes 0: the start is the only chapter. strClipName: the clip's five-digit name.
std::vector<uint8_t> MakePlaylistFile(const ClipStreams& clip, const std::string& strClipName, int nChapterMinutes,
                                      const std::string& strAudioLanguage);

// The chapter marks' times (45 kHz) in a clip shown from nIn to nOut.
std::vector<uint32_t> ChapterTimes(uint32_t nIn, uint32_t nOut, int nChapterMinutes);
