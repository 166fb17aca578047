// What the video-file job can tell of an album before it encodes anything: that ffmpeg could not write
// its file under the name it has, or that it plays too short a time to be a video at all. Each check
// returns the reason for the user, empty when the album passes.
#pragma once

#include <cstddef>
#include <string>

class CDVDAlbumMovie;

// The video file strPath, written under its name and nWritingSuffix more bytes until it is whole, must
// fit the longest file name its folder takes.
std::string CheckVideoFileNameFits(const std::string& strPath, std::size_t nWritingSuffix,
                                   const std::string& strAlbumName);

// A video album whose clips, joined as its timeline joins them, last less than one picture at
// dFramesPerSecond has no picture to show.
std::string CheckVideoAlbumHasAPicture(CDVDAlbumMovie& album, double dFramesPerSecond);
