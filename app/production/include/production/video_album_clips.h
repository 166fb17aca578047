// What the jobs tell of a video album's clips that play shorter than the album asks of them (a file
// cut short since it was added): the album keeps its length, and each such clip holds its last
// picture, without its sound, for the rest of its place.
#pragma once

#include <string>
#include <vector>

class CDVDAlbumMovie;

// Adds to the warnings one for each clip of the album whose file plays at least a tenth of a second
// less than its segments ask, naming the file, how long it plays and how far the album plays it. A file
// that cannot be opened is left to the encode, which refuses it.
void WarnOfClipsPlayingShort(const CDVDAlbumMovie& album, std::vector<std::string>& warnings);
