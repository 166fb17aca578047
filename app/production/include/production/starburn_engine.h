// The integrated DVD engine: the disc's file tree is a genisoimage command whose output is the image
// ("-dvd-video"; with "-udf" and Rock Ridge long names for the data tree that keeps the original and
// extra files beside the video, taken in through escaped graft points), measured with "-print-size". A burn
// streams it through a named pipe onto the selected recorder; an image write streams it into a file.
//
// Posted to the job's window: 6032 burning progress (wParam percent, only when it changed), the image
// writer's begin and end (production/disc_image_writer.h), 6033 image writing progress (wParam percent).
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBurnerDeviceList;
class CDVDProject;

constexpr UINT WM_STARBURN_PROGRESS = 6032;
constexpr UINT WM_STARBURN_IMAGE_PROGRESS = 6033;

struct StarBurnTree {
    bool bDataTree = false;        // original or extra files beside the video
    std::vector<std::string> argv; // genisoimage and its options, without where the image goes
    uint64_t nSectors = 0;         // the image's size in 2048-byte sectors
};

// The tree of the DVD folder; null with the reason when a file the disc needs is missing or the
// image cannot be measured. Its lists are written into strTempFolder.
std::unique_ptr<StarBurnTree> StarBurnEngine_BuildTree(CDVDProject& project, const std::string& strDVDFolder,
                                                       const std::string& strTempFolder, std::string& strError);

// The write speed in KB/s for a disc type and the project's speed index, held to the drive's highest.
int StarBurnWriteSpeed(int nDiscType, int nSpeedIndex, int nDriveMaxKBs);

struct StarBurnJob {
    HWND hWnd = 0;
    CEvent* pCancel = nullptr;
    bool bSimulate = false;
    int nSpeedIndex = 0;
    std::string strPipeName; // the named pipe the image streams through
};

// Burns the tree onto the list's selected recorder and ejects the disc; empty on success, else why not.
std::string StarBurnEngine_BurnDVD(CBurnerDeviceList& devices, const StarBurnTree& tree, const StarBurnJob& job);

// Writes the tree's image into strPath; empty on success, else why not (no file is left then).
std::string WriteStarBurnImage(const StarBurnTree& tree, const std::string& strPath, const StarBurnJob& job);
