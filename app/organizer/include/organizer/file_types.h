// What a file is by its extension (with its dot, any case): a photo, a music file or a video clip.
// The empty extension, and a part of one (".JP"), is none of them.
#pragma once

#include <string>
#include <string_view>

bool IsPhotoFileExt(std::string_view ext);
bool IsAudioFileExt(std::string_view ext);
bool IsVideoFileExt(std::string_view ext);

// The extension of a path from its last dot, dot included; empty when the file name has none.
std::string FileExtOf(std::string_view path);
