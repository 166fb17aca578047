// What the jobs tell the user of a photo they could not read: why, when the decoders say (a picture
// larger than any they make), and what became of its place.
#pragma once

#include <string>

struct PhotoDecode;

// "The photo P cannot be read", or that it is too large, with its size and the largest taken.
std::string PhotoUnreadableText(const std::string& strPhoto, const PhotoDecode& decode);

// What a job that makes video tells of such a photo: its place shows the background colour.
std::string UnreadablePhotoWarning(const std::string& strPhoto, const PhotoDecode& decode);
