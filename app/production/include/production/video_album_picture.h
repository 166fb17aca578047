// What every job asks of a video album before it encodes anything: that its clips, joined as its
// timeline joins them, last at least one picture. Shorter, no encoder makes a video of them, and the
// job would fail late with the encoder's words alone.
#pragma once

#include <string>

class CDVDProject;

// For the user, why the project's first video album lasting less than one picture at dFramesPerSecond
// cannot be made; empty when every video album shows one at least.
std::string FindVideoAlbumWithoutAPicture(CDVDProject& project, double dFramesPerSecond);
