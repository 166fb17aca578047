/*
 * Puts a libcdio handle for either a drive or a bin/cue image behind one lock, so the dialog and
 * the ripper can share it. Open chooses the image driver by the .cue ending. ReadToc either sends
 * an MMC READ TOC to the drive or builds the same 804-byte table from what libcdio read of the cue
 * sheet, and both paths succeed only if that table parses into tracks. Eject reopens the same
 * device name afterwards, and GetCDAudioDrives lists libcdio's devices followed by the images from
 * the environment.
 */
#include "cdaudio/cd_audio_drive.h"

#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/mmc_hl_cmds.h>

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr unsigned kMmcTimeoutMs = 10000;

bool IsCueSheet(const std::string& strSource)
{
    // The name needs more than the four characters of the ending, so ".cue" alone is no cue sheet;
    // case is ignored, so "DISC.CUE" matches.
    return strSource.size() > 4 && strcasecmp(strSource.c_str() + strSource.size() - 4, ".cue") == 0;
}

// MMC puts the ADR in the high nibble and the control bits in the low one; the table keeps them the
// other way round.
uint8_t SwapNibbles(uint8_t byValue)
{
    // For example 0x14 (ADR 1, control 4) becomes 0x41, which carries the data-track bit 0x40.
    return uint8_t(byValue << 4 | byValue >> 4);
}

} // namespace

CCDAudioDrive::~CCDAudioDrive()
{
    Close();
}

bool CCDAudioDrive::Open(const std::string& strSource)
{
    std::lock_guard lock(m_lock);
    // The old handle is freed before the new one is tried, so a failed Open leaves the drive
    // closed rather than on its previous source.
    if (m_pCdio)
        cdio_destroy(m_pCdio);
    m_bImage = IsCueSheet(strSource);
    m_pCdio = m_bImage ? cdio_open_bincue(strSource.c_str()) : cdio_open(strSource.c_str(), DRIVER_DEVICE);
    // The name is kept only when the open succeeded; Eject reopens the device from it.
    m_strSource = m_pCdio ? strSource : std::string();
    return m_pCdio != nullptr;
}

void CCDAudioDrive::Close()
{
    std::lock_guard lock(m_lock);
    if (m_pCdio)
        cdio_destroy(m_pCdio);
    m_pCdio = nullptr;
    m_strSource.clear();
}

bool CCDAudioDrive::IsOpen() const
{
    std::lock_guard lock(m_lock);
    return m_pCdio != nullptr;
}

bool CCDAudioDrive::IsImage() const
{
    std::lock_guard lock(m_lock);
    return m_bImage;
}

bool CCDAudioDrive::GetProfile(int& nProfile)
{
    std::lock_guard lock(m_lock);
    if (!m_pCdio || m_bImage)
        return false;
    cdio_mmc_feature_profile_t profile{};
    if (mmc_get_disctype(m_pCdio, kMmcTimeoutMs, &profile) != DRIVER_OP_SUCCESS)
        return false;
    nProfile = int(profile);
    return true;
}

bool CCDAudioDrive::ReadToc(CDToc& toc, bool bMsf)
{
    std::lock_guard lock(m_lock);
    // Cleared first, so whenever this returns false the caller holds an all-zero table, which
    // ParseCDToc reads as no tracks.
    toc.fill(0);
    if (!m_pCdio)
        return false;
    return m_bImage ? BuildToc(toc, bMsf) : ReadMmcToc(toc, bMsf);
}

bool CCDAudioDrive::ReadMmcToc(CDToc& toc, bool bMsf)
{
    mmc_cdb_t cdb{};
    CDIO_MMC_SET_COMMAND(cdb.field, CDIO_MMC_GPCMD_READ_TOC);
    // The MSF bit in byte 1 asks for minute, second and frame instead of block numbers; byte 6 is
    // the starting track, and the length asks for the whole 804-byte table.
    cdb.field[1] = bMsf ? 0x02 : 0x00;
    cdb.field[6] = 1; // from the first track on
    CDIO_MMC_SET_READ_LENGTH16(cdb.field, kCDTocSize);
    if (mmc_run_cmd(m_pCdio, kMmcTimeoutMs, &cdb, SCSI_MMC_DATA_READ, kCDTocSize, toc.data()) != DRIVER_OP_SUCCESS) {
        toc.fill(0);
        return false;
    }
    // Each of the 100 descriptor slots is swapped, so every track's control bits end up in the
    // high nibble where kCDTocDataTrack tests them.
    for (size_t p = kCDTocHeaderSize; p + kCDTocDescriptorSize <= kCDTocSize; p += kCDTocDescriptorSize)
        toc[p + 1] = SwapNibbles(toc[p + 1]);
    return !ParseCDToc(toc).empty();
}

// An image answers no MMC command: the same table is made from what libcdio read of the cue sheet.
bool CCDAudioDrive::BuildToc(CDToc& toc, bool bMsf)
{
    const track_t nFirst = cdio_get_first_track_num(m_pCdio);
    const track_t nCount = cdio_get_num_tracks(m_pCdio);
    if (nFirst == CDIO_INVALID_TRACK || nCount == CDIO_INVALID_TRACK || nCount == 0)
        return false;
    // With bMsf each block number becomes a CD time: block 150 gives 0x00000400, that is 0:04:00.
    const auto address = [bMsf](lsn_t lsn) { return bMsf ? CDMsfAddress(uint32_t(lsn)) : uint32_t(lsn); };
    std::vector<CDTocEntry> tracks;
    for (track_t i = nFirst; i < nFirst + nCount; ++i) {
        const lsn_t lsn = cdio_get_track_lsn(m_pCdio, i);
        if (lsn == CDIO_INVALID_LSN)
            return false;
        const bool bAudio = cdio_get_track_format(m_pCdio, i) == TRACK_FORMAT_AUDIO;
        // The low nibble 0x01 is the ADR; a data track also gets the 0x40 control bit, which
        // ComputeCDDiscId skips.
        tracks.push_back({uint8_t(i), uint8_t(bAudio ? 0x01 : kCDTocDataTrack | 0x01), address(lsn)});
    }
    const lsn_t leadOut = cdio_get_track_lsn(m_pCdio, CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LSN)
        return false;
    toc = BuildCDToc(nFirst, tracks, {kCDLeadOutTrack, 0x01, address(leadOut)});
    return !ParseCDToc(toc).empty();
}

bool CCDAudioDrive::ReadCDDA(uint32_t dwSector, uint32_t nSectors, uint8_t* pBuffer)
{
    std::lock_guard lock(m_lock);
    // The lock is held through the whole read, so another thread's calls wait until the sectors
    // are in.
    return m_pCdio && cdio_read_audio_sectors(m_pCdio, pBuffer, lsn_t(dwSector), nSectors) == DRIVER_OP_SUCCESS;
}

bool CCDAudioDrive::Eject()
{
    std::lock_guard lock(m_lock);
    if (!m_pCdio || m_bImage)
        return false;
    // A successful eject frees the handle: the drive is opened again for the next disc.
    if (cdio_eject_media(&m_pCdio) != DRIVER_OP_SUCCESS)
        return false;
    // Any handle left after the eject is freed and the device reopened by its saved name; true
    // reports the eject alone, so a failed reopen leaves IsOpen false.
    if (m_pCdio)
        cdio_destroy(m_pCdio);
    m_pCdio = cdio_open(m_strSource.c_str(), DRIVER_DEVICE);
    return true;
}

std::vector<std::string> GetCDAudioDrives()
{
    std::vector<std::string> drives;
    if (char** ppDevices = cdio_get_devices(DRIVER_DEVICE)) {
        for (char** pp = ppDevices; *pp; ++pp)
            drives.emplace_back(*pp);
        cdio_free_device_list(ppDevices);
    }
    if (const char* pszImages = std::getenv(kCDImagesVariable)) {
        std::string strList = pszImages;
        size_t nStart = 0;
        while (nStart <= strList.size()) {
            // Splits on colons and skips empty pieces: "/a/one.cue::/b.cue" yields "/a/one.cue"
            // and "/b.cue", the last piece ending at the string's end because find gives npos.
            const size_t nEnd = std::min(strList.find(':', nStart), strList.size());
            if (nEnd > nStart)
                drives.push_back(strList.substr(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
    }
    return drives;
}
