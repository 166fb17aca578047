// What the DVD job benchmarks share: running a tool, the processor time spent, making the benchmark's
// photos and music, and its album.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDProject;

// The benchmark's slideshow: 12 photos, 4 seconds shown after a 1-second transition.
constexpr int kBenchPhotos = 12;
constexpr int kBenchTransitionSeconds = 1;
constexpr int kBenchShownSeconds = 4;

// Runs the tool (argv, no shell; "NAME=value" entries added to its environment) and waits up to ten
// minutes; true when it exits with 0.
bool RunBenchTool(std::vector<std::string> argv, std::vector<std::string> environment = {});
// The processor time of this process (all its threads) and of the children it waited for, in seconds:
// what a run cost even on a machine busy with other work.
double BenchCpuSeconds();
// Makes root/photos/00.jpg ... (test pictures in different hues, 3000 x 2000 unless told) and returns
// their paths.
std::vector<std::string> MakeBenchPhotos(const std::filesystem::path& root, int nWidth = 3000, int nHeight = 2000);
// Adds the slideshow of the photos to the project as a photo album, and returns it.
CDVDAlbumImage* AddBenchAlbum(CDVDProject& project, const std::vector<std::string>& photos);
// Makes root/music.mp3 (70 seconds of a tone) and returns its path.
std::string MakeBenchMusic(const std::filesystem::path& root);
