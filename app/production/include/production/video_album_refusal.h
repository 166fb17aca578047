// Video albums reach the SVCD and video-file jobs through the video-album encoding, which is not joined
// to them yet: until it is, such a job refuses a project with a video album by this one text.
#pragma once

#include <string>

std::string GetVideoAlbumRefusal(int nAlbum, const char* pszOutput);
