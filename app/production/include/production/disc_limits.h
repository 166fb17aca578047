// What no output of a kind can hold, found from the project alone before a job encodes anything: more
// albums than a disc numbers titles or tracks, more pictures than a VCD numbers stills, albums longer
// than a disc plays, or a photo album that lasts no time, which no encoder can make and whose stills
// would wait no time. Lengths are counted in 64 bits, so no number of albums can make them wrap.
#pragma once

#include <string>

class CDVDProject;

enum class EOutputKind { DVD, VCD, SVCD, VideoFiles, Bluray };

// Why the project cannot be made into that output, for the user; empty when nothing stands in the way.
// `nAlbumsPerMenuPage` counts the VCD's menu pages, each one still more.
std::string FindOutputLimitBreach(const CDVDProject& project, EOutputKind eKind, int nAlbumsPerMenuPage = 1);
