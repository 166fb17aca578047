// The disc's navigation: index.bdmv with its first-play object, top menu and one title, all HDMV movie
// objects, and MovieObject.bdmv holding them. Title 1 plays the playlist; the first-play and top-menu
// objects jump to title 1.
#pragma once

#include <cstdint>
#include <vector>

// The movie objects' numbers in MovieObject.bdmv.
constexpr uint16_t kTitleObject = 0;
constexpr uint16_t kFirstPlayObject = 1;
constexpr uint16_t kTopMenuObject = 2;

std::vector<uint8_t> MakeIndexFile(uint8_t nVideoFormat, uint8_t nFrameRate);
std::vector<uint8_t> MakeMovieObjectFile(uint16_t nPlaylist);
