// What the video job asks of the folder the Blu-ray tool says it made: the disc's index, a playlist,
// and a stream that plays as long as the albums. A tool may end well without having made them.
#pragma once

#include <string>

// How long a media file plays (seconds); 0 when it cannot be read.
double GetPlayingSeconds(const std::string& strFile);

// Empty when the folder holds them; otherwise what is missing or wrong, as a sentence's end (after
// "The Blu-ray tool ended without an error, but "). The stream was joined from `nJoinedFiles` files
// playing `dExpectedSeconds` together.
std::string CheckBlurayFolder(const std::string& strFolder, double dExpectedSeconds, int nJoinedFiles);
