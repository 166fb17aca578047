// An audio CD in a drive, or in a cue-sheet image that stands for one: its table of contents, its
// sectors of sound, the tray. A drive is opened by the name the drive list gives. Calls may come from
// two threads (the dialog and the ripper); one lock keeps them apart.
#pragma once

#include "cdaudio/cd_toc.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

constexpr uint32_t kCDAudioSectorSize = 2352;
// The environment variable that names images to list as drives (a colon-separated list of cue sheets).
constexpr const char* kCDImagesVariable = "LUMIVANE_CD_IMAGES";

// MMC profiles of a CD in the drive.
constexpr int kProfileCDROM = 0x08;
constexpr int kProfileCDR = 0x09;
constexpr int kProfileCDRW = 0x0A;

struct _CdIo;

class CCDAudioDrive {
public:
    CCDAudioDrive() = default;
    virtual ~CCDAudioDrive();
    CCDAudioDrive(const CCDAudioDrive&) = delete;
    CCDAudioDrive& operator=(const CCDAudioDrive&) = delete;

    // Opens a drive by its device path or an image by its cue sheet (ending in ".cue"); closes the one
    // open before. False when it cannot be opened.
    bool Open(const std::string& strSource);
    void Close();
    bool IsOpen() const;
    bool IsImage() const;

    // The MMC profile of the disc; false when the drive cannot tell (always for an image).
    bool GetProfile(int& nProfile);
    // The table of contents, addresses as block numbers or (bMsf) as CD times; false without a disc.
    bool ReadToc(CDToc& toc, bool bMsf);
    // nSectors sectors of 2352 bytes of sound from dwSector on. Virtual so that a test can hold the
    // ripper's reader at a known point.
    virtual bool ReadCDDA(uint32_t dwSector, uint32_t nSectors, uint8_t* pBuffer);
    // Opens the tray; the drive stays open for the next disc. False for an image.
    bool Eject();

private:
    bool ReadMmcToc(CDToc& toc, bool bMsf);
    bool BuildToc(CDToc& toc, bool bMsf);

    mutable std::mutex m_lock;
    _CdIo* m_pCdio = nullptr;
    std::string m_strSource;
    bool m_bImage = false;
};

// The CD drives of the system, then the images named by kCDImagesVariable.
std::vector<std::string> GetCDAudioDrives();
