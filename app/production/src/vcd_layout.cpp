// The last stage of the VCD and SVCD job: the disc described to the image writer (menu pages, photo
// segments or album sequences, the playback control that links them and the files of the ISO track),
// checked against the disc's capacity and written as BIN/CUE image files.
#include "production/vcd_job.h"

#include "production/job_control.h"
#include "production/vcd_layout_links.h"

#include "core/log.h"
#include "burn/burn_engine.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "vcdimage/control_files.h"
#include "vcdimage/cue_image_burn.h"
#include "vcdimage/vcd_author.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The smallest image the writer can lay out: the system area and one track's pregaps and margins.
constexpr int64_t kMinimumImageSectors = 300;

std::string Format(const char* pszFormat, int a, int b = 0)
{
    char text[64];
    // The output is cut at 63 characters.
    std::snprintf(text, sizeof text, pszFormat, a, b);
    return text;
}

// "%02d_" and the file's own name and extension.
std::string NumberedName(int n, const std::string& strPath)
{
    // n 3 and "/x/y/photo.jpg" give "03_photo.jpg".
    return Format("%02d_", n) + fs::path(strPath).filename().string();
}

int ClampSeconds(int nSeconds)
{
    return nSeconds < 0 ? 0 : nSeconds;
}

int PhotoCount(const CDVDAlbumBase& album)
{
    // Movie albums count as having no photos.
    return album.IsImageAlbum() ? static_cast<const CDVDAlbumImage&>(album).GetDVDImageCount() : 0;
}

} // namespace

// Opens the file, scans it as MPEG, and adds it as a sequence (a track, with strEntryId as its
// entry) or as a segment (a still). A file that cannot be opened or is empty fails with the
// localized open-file message.
bool CVCDJob::AddItem(VcdAuthor& author, const std::string& strPath, const std::string& strId, bool bSequence,
                      const std::string& strEntryId)
{
    std::unique_ptr<VcdDataSource> source = OpenFileSource(strPath);
    if (!source || source->Size() <= 0) {
        return Fail(FillPlaceholders(LoadLangString(IDS_VCD_OPEN_FILE_ERROR), {strPath}));
    }
    std::unique_ptr<MpegSource> mpeg = MpegSource_Create(std::move(source));
    MpegSource_Scan(*mpeg, true, false, nullptr, nullptr);
    const int nResult = bSequence ? VcdAuthor_AddSequenceItem(&author, std::move(mpeg), strId, strEntryId)
                                  : VcdAuthor_AddSegmentItem(&author, std::move(mpeg), strId);
    // A negative result means the author refused the item; author.error holds its reason.
    if (nResult < 0)
        return Fail("The disc cannot take " + strPath + ": " + author.error + ".");
    return true;
}

bool CVCDJob::AddIsoFiles(VcdAuthor& author)
{
    const _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
    struct IsoFile {
        std::string strDiscPath;
        std::string strSource;
        // An album's music and the extra files: without one the job ends rather than showing why.
        bool bEndsJob;
    };
    std::vector<IsoFile> files;
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    // Original music goes only on an SVCD; original photos go on both kinds of disc.
    if (options.optUDFData.bSaveOriginalFiles) {
        std::error_code ec;
        if (!IsVcd()) {
            // A background music file that does not exist is skipped without a word; fs::exists
            // with an error code gives false on any error.
            for (const std::string& strMusic : m_project.GetOrbelleBackgroundMusic())
                if (fs::exists(strMusic, ec))
                    files.push_back({"MUSIC FILES/" + fs::path(strMusic).filename().string(), strMusic, false});
        }
        for (int a = 0; a < albums.GetCount(); ++a) {
            if (!albums[a]->IsImageAlbum())
                continue;
            const auto& album = static_cast<const CDVDAlbumImage&>(*albums[a]);
            // Album index 2 gives "album_03/".
            const std::string strAlbum = Format("album_%02d/", a + 1);
            if (!IsVcd()) {
                int nClip = 0;
                // Only existing clips take a number, so the numbers have no gaps.
                for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic())
                    if (fs::exists(pMusic->strPath, ec))
                        files.push_back({"MUSIC FILES/" + strAlbum + NumberedName(++nClip, pMusic->strPath),
                                         pMusic->strPath, true});
            }
            const CDVDImageArray& photos = album.GetDVDImageArray();
            for (int k = 0; k < photos.GetCount(); ++k)
                files.push_back({"Photo Files/" + strAlbum + NumberedName(k + 1, photos[k]->Get_strPathName()),
                                 photos[k]->Get_strPathName(), false});
        }
    }
    if (options.optUDFData.bSaveExtraFiles) {
        std::error_code ec;
        int nFile = 0;
        for (const std::string& strExtra : m_project.GetExtraFilesArray())
            if (fs::exists(strExtra, ec))
                files.push_back(
                    {m_project.GetExtraFilesFolder() + "/" + NumberedName(++nFile, strExtra), strExtra, true});
    }
    for (const IsoFile& file : files) {
        if (VcdAuthor_AddFile(&author, file.strDiscPath, OpenFileSource(file.strSource), false) != 0) {
            const std::string strError = FillPlaceholders(LoadLangString(IDS_VCD_OPEN_FILE_ERROR), {file.strSource});
            // An ending file goes through EndJob, so an SVCD layout returns 0 and the dialog
            // closes; any other file fails with -1 and the dialog stays open. A VCD layout returns
            // 0 either way.
            return file.bEndsJob ? EndJob(strError) : Fail(strError);
        }
    }
    return true;
}

int CVCDJob::StillWaitSeconds(const CDVDAlbumImage& album)
{
    // Durations of 3 and 4 give 7; a negative sum gives 0. A sum over kPbcMaxSeconds is capped at
    // that value and adds one warning for the album.
    const int nWait = ClampSeconds(album.Get_nTwoDuration(-1) + album.Get_nOneDuration(-1));
    if (nWait <= kPbcMaxSeconds)
        return nWait;
    // The disc's players cannot be told a longer wait.
    m_warnings.push_back("The photos of album \"" + album.Get_strAlbumName() + "\" are shown " + std::to_string(nWait) +
                         " seconds each; a VCD waits at most " + std::to_string(kPbcMaxSeconds) +
                         " seconds on a still, so they are shown " + std::to_string(kPbcMaxSeconds) + " seconds.");
    return kPbcMaxSeconds;
}

VcdAlbumsOnDisc CVCDJob::AlbumsOnDisc()
{
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    VcdAlbumsOnDisc onDisc;
    for (int a = 0; a < albums.GetCount(); ++a) {
        // On an SVCD every album is on the disc; on a VCD only an album with at least one photo
        // is.
        onDisc.push_back(!IsVcd() || PhotoCount(*albums[a]) > 0);
        // Its button is on the menu all the same.
        if (!onDisc.back())
            m_warnings.push_back("The album \"" + albums[a]->Get_strAlbumName() +
                                 "\" has no photos, and a VCD shows photos only: the album is not on the disc, and "
                                 "its menu button does nothing.");
    }
    return onDisc;
}

bool CVCDJob::AddLayoutItems(VcdAuthor& author)
{
    const bool bSvcd = !IsVcd();
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    const int nAlbums = albums.GetCount();
    const int nPerPage = m_nAlbumsPerPage;
    const int nPages = GetVcdMenuPageCount(nAlbums, nPerPage);
    const VcdAlbumsOnDisc onDisc = AlbumsOnDisc();

    // Playback control: a selection list a menu page, then the albums' lists.
    for (int p = 1; p <= nPages; ++p) {
        auto node = PbcNode_Create(PBC_SELECTION_LIST);
        node->id = GetSelectionListId(p);
        // The first option of each menu page has selection number 1.
        node->baseSelection = 1;
        for (std::string& strOption : GetSelectionOptions(p, onDisc, nPerPage, bSvcd))
            VcdList_Append(node->optionIds, std::move(strOption));
        node->defaultId = GetSelectionDefault(p, onDisc, nPerPage, bSvcd);
        // After 60 seconds without a choice the page plays its default, once.
        node->timeoutId = node->defaultId;
        node->timeoutTime = 60;
        node->loopCount = 1;
        const VcdListLinks links = GetSelectionLinks(p, onDisc, nPerPage, bSvcd);
        node->previousId = links.strPrevious;
        node->nextId = links.strNext;
        node->itemId = GetMenuSegmentId(p);
        VcdAuthor_AddPbcNode(&author, std::move(node));
    }
    // An SVCD gets one play list per album, holding its sequence. A VCD gets one play list per
    // photo, holding its segment, and all photos of an album share that album's wait.
    for (int a = 1; a <= nAlbums; ++a) {
        const CDVDAlbumBase& album = *albums[a - 1];
        if (bSvcd) {
            auto node = PbcNode_Create(PBC_PLAY_LIST);
            node->id = GetSvcdAlbumListId(a);
            VcdList_Append(node->itemIds, GetSvcdAlbumSequenceId(a));
            const VcdListLinks links = GetSvcdAlbumLinks(a, nAlbums, nPerPage);
            node->previousId = links.strPrevious;
            node->nextId = links.strNext;
            node->returnId = links.strReturn;
            VcdAuthor_AddPbcNode(&author, std::move(node));
            continue;
        }
        const int nPhotos = PhotoCount(album);
        // The wait is worked out only for albums with photos, so empty albums add no wait warning.
        const int nWait = nPhotos > 0 ? StillWaitSeconds(static_cast<const CDVDAlbumImage&>(album)) : 0;
        for (int k = 1; k <= nPhotos; ++k) {
            auto node = PbcNode_Create(PBC_PLAY_LIST);
            node->id = GetVcdPhotoListId(a, k);
            VcdList_Append(node->itemIds, GetVcdPhotoSegmentId(a, k));
            const VcdListLinks links = GetVcdPhotoLinks(a, k, nPhotos, onDisc, nPerPage);
            node->previousId = links.strPrevious;
            node->nextId = links.strNext;
            node->returnId = links.strReturn;
            node->waitTime = nWait;
            VcdAuthor_AddPbcNode(&author, std::move(node));
        }
    }
    // A VCD adds its ISO files before the items, an SVCD after them; either way a failure there
    // stops the layout.
    if (!bSvcd && !AddIsoFiles(author))
        return false;

    // The items: the menu pages' stills, then the photos' segments (VCD) or the albums' sequences.
    for (int p = 1; p <= nPages; ++p)
        if (!AddItem(author, m_strTempFolder + Format("/menu_%02d.mpg", p), GetMenuSegmentId(p), false))
            return false;
    for (int a = 1; a <= nAlbums; ++a) {
        if (bSvcd) {
            if (!AddItem(author, albums[a - 1]->Get_strEncodeFileAllName() + ".mpg", GetSvcdAlbumSequenceId(a), true))
                return false;
            continue;
        }
        for (int k = 1; k <= PhotoCount(*albums[a - 1]); ++k)
            if (!AddItem(author, m_strTempFolder + Format("/menu_%02d_pic_%02d.mpg", a, k), GetVcdPhotoSegmentId(a, k),
                         false))
                return false;
    }
    if (bSvcd)
        return AddIsoFiles(author);
    // A VCD needs one MPEG track at least: a short sequence that ships with the program.
    return AddItem(author, m_settings.strProgramFolder + (m_project.Get_bPAL() ? "/avseq01.npal" : "/avseq01.ntsc"),
                   "Sequence-0001-01", true, "Chapter-0001-01");
}

bool CVCDJob::EndJob(const std::string& strReason)
{
    // LayoutSvcdDisc reads this flag to close the dialog rather than keep it open for the error.
    m_bLayoutEndsJob = true;
    return Fail(strReason);
}

int CVCDJob::LayoutVcdDisc()
{
    // Any VCD failure ends the job with the dialog closed.
    return WriteDisc() ? 1 : 0;
}

int CVCDJob::LayoutSvcdDisc()
{
    if (WriteDisc())
        return 1;
    // An SVCD failure keeps the dialog open (-1), unless the failure came through EndJob or the
    // job was cancelled.
    return m_bLayoutEndsJob || GetEnd() == EJobEnd::Cancelled ? 0 : -1;
}

bool CVCDJob::WriteDisc()
{
    const bool bSvcd = !IsVcd();
    const _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
    // VcdAuthorPtr owns the author and releases it on every return.
    VcdAuthorPtr author(VcdAuthor_Create(bSvcd ? VCD_TYPE_SVCD : VCD_TYPE_VCD_20));
    if (!author)
        return Fail("The disc image writer cannot make this kind of disc.");
    if (bSvcd) {
        VcdAuthor_SetBoolParam(author.get(), VCD_PARAM_SVCD_MPEGAV, 0);
        VcdAuthor_SetBoolParam(author.get(), VCD_PARAM_SVCD_ENTRYSVD, 0);
        VcdAuthor_SetBoolParam(author.get(), VCD_PARAM_UPDATE_SCAN_OFFSETS, 1);
    }
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_ALBUM_ID, options.optUDFData.szVolumeLabel);
    VcdAuthor_SetUIntParam(author.get(), VCD_PARAM_VOLUME_NUMBER, 1);
    VcdAuthor_SetUIntParam(author.get(), VCD_PARAM_VOLUME_COUNT, 1);
    VcdAuthor_SetUIntParam(author.get(), VCD_PARAM_RESTRICTION, 0);
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_VOLUME_LABEL, options.optUDFData.szVolumeLabel);
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_PUBLISHER, options.optUDFData.szPublisher);
    // A cancel during the layout stops the job before any image is written.
    if (!AddLayoutItems(*author) || Cancelled())
        return false;
    return WriteImage(*author);
}

bool CVCDJob::WriteImage(VcdAuthor& author)
{
    // BeginOutput returns the image's sector count; every return after it calls EndOutput first.
    const int64_t nSectors = VcdAuthor_BeginOutput(&author);
    if (nSectors < kMinimumImageSectors) {
        VcdAuthor_EndOutput(&author);
        return Fail("The disc cannot be laid out" + (author.error.empty() ? "." : ": " + author.error + "."));
    }
    const uint32_t nCapacity = GetCapacity();
    // With a burn engine that can read the disc info, the capacity is that of the blank disc;
    // otherwise it is the image capacity.
    if (!FitsOnVcdDisc(nSectors, nCapacity)) {
        VcdAuthor_EndOutput(&author);
        constexpr uint64_t kSectorBytes = 2352;
        // Sizes are in MiB of 2352-byte raw sectors: 300000 sectors × 2352 / 1048576 gives 672.
        return EndJob(FillPlaceholders(LoadLangString(IDS_VCD_DISC_TOO_SMALL),
                                       {std::to_string(uint64_t(nCapacity) * kSectorBytes / 1048576),
                                        std::to_string(uint64_t(nSectors) * kSectorBytes / 1048576)}));
    }
    // The sector count is kept for BurnImage, which reports progress against it.
    m_nTotalSectors = static_cast<uint32_t>(nSectors);
    VcdWriteOwner owner;
    owner.hNotifyWnd = m_control.m_hNotifyWnd.load();
    owner.totalSectors = m_nTotalSectors;
    owner.pCancel = &m_control.CancelEvent();
    SetVcdSinkMode(VCD_SINK_IMAGE_FILES);
    std::unique_ptr<VcdImageSink> sink = CreateCueBinSink(m_settings.strCuePath, m_strBinPath, &owner);
    if (!sink) {
        VcdAuthor_EndOutput(&author);
        return Fail("The image files " + m_settings.strCuePath + " cannot be made.");
    }
    // The writer asks after every few sectors whether to stop: a cancel ends the writing there.
    const auto fnProgress = [](const VcdProgressInfo&, void* pControl) {
        // Any non-zero answer asks the writer to stop; pControl is the &m_control passed below.
        return static_cast<CJobControl*>(pControl)->IsCancelled() ? 1 : 0;
    };
    const int nResult = VcdAuthor_WriteImage(&author, sink.get(), fnProgress, &m_control, &owner);
    VcdAuthor_EndOutput(&author);
    // A sink that did not complete its image removes the files it began.
    sink.reset();
    if (nResult != 0) {
        if (Cancelled())
            return false;
        return Fail("The disc image " + m_settings.strCuePath + " could not be written: " + author.error + ".");
    }
    // The image is burned only when a burn engine was given; without one, writing the files
    // finishes the job.
    return !m_settings.pBurnEngine || BurnImage();
}

uint32_t CVCDJob::GetCapacity() const
{
    uint8_t info[CBurnEngine::kDiscInfoSize] = {};
    if (!m_settings.pBurnEngine || !m_settings.pBurnEngine->GetDiscInfo(info))
        return GetVcdImageCapacity();
    return GetVcdDiscCapacity(info);
}

bool CVCDJob::BurnImage()
{
    VcdWriteOwner owner;
    owner.hNotifyWnd = m_control.m_hNotifyWnd.load();
    owner.totalSectors = m_nTotalSectors;
    owner.pCancel = &m_control.CancelEvent();
    owner.pBurnEngine = m_settings.pBurnEngine;
    // As for a DVD, 0 asks for a simulation only.
    const bool bSimulate = m_project.GetOptionsData()->optRecorderData.nSimulateWriting == 0;
    std::string strError;
    const int bBurned = BurnCueBinImage(owner, m_settings.strCuePath, bSimulate, strError);
    // Image files made only for burning are removed whether or not the burn succeeded.
    if (m_settings.bImageOnlyForBurn) {
        std::error_code ec;
        fs::remove(m_settings.strCuePath, ec);
        fs::remove(m_strBinPath, ec);
    }
    if (bBurned)
        return true;
    // A cancelled burn returns false without adding a failure message.
    if (Cancelled())
        return false;
    return Fail(strError);
}
