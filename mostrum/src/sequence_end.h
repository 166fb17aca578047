// The end of an MPEG video elementary stream.
#pragma once

#include <string>
#include <system_error>

// Appends the sequence end code to the stream in the file unless it already ends with one. ffmpeg's
// raw MPEG-2 output stops after the last picture's data, and a multiplexer only knows a picture has
// ended when the next start code comes: without the end code the last frame is lost. A missing or
// empty file holds no stream to end and is left as it is.
std::error_code EnsureSequenceEndCode(const std::string& strPath);
