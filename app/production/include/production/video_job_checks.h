// What the video-file job can tell of an album before it encodes anything: that ffmpeg could not write
// its file under the name it has. The reason for the user, empty when the album passes.
#pragma once

#include <cstddef>
#include <string>

// The video file strPath, written under its name and nWritingSuffix more bytes until it is whole, must
// fit the longest file name its folder takes.
std::string CheckVideoFileNameFits(const std::string& strPath, std::size_t nWritingSuffix,
                                   const std::string& strAlbumName);
