// The still segments of a VCD album: both stills of every photo, each still one run of the MPEG
// encoder on a named pipe of its own, as many runs at once as there are processors; then each photo's
// two stills are multiplexed into its segment, again side by side.
#include "production/vcd_job.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"
#include "production/photo_warning.h"
#include "production/vcd_still_picture.h"

#include "work_shape.h"

#include "core/log.h"
#include "core/named_pipe.h"
#include "core/unique_fd.h"
#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "plenova/plenova.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs fnTask(0, why) .. fnTask(nCount - 1, why) on one thread a processor; a task that returns false
// stops the ones not yet begun. True when every task returned true; otherwise strFailure is why the
// first task that failed did (which may not say).
bool RunOnAllCores(int nCount, const std::function<bool(int, std::string&)>& fnTask, std::string& strFailure)
{
    std::atomic<int> nNext{0};
    std::atomic<bool> bFailed{false};
    std::mutex failureLock;
    const auto fnWorker = [&] {
        for (int n = nNext++; n < nCount && !bFailed; n = nNext++) {
            std::string strWhy;
            if (fnTask(n, strWhy))
                continue;
            std::lock_guard lock(failureLock);
            if (!bFailed.exchange(true))
                strFailure = std::move(strWhy);
        }
    };
    const int nThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(nCount, 1));
    std::vector<std::thread> threads;
    for (int i = 1; i < nThreads; ++i)
        threads.emplace_back(fnWorker);
    fnWorker();
    for (std::thread& thread : threads)
        thread.join();
    return !bFailed;
}

std::string StillPath(const std::string& strFolder, int nPhoto, bool bHigh)
{
    char szName[32];
    std::snprintf(szName, sizeof szName, bHigh ? "/temp_%02d_d.m1v" : "/temp_%02d_x.m1v", nPhoto);
    return strFolder + szName;
}

struct StillJob {
    CDVDImage* pPhoto = nullptr;
    std::string strOutput;
    std::string strPipeName;
    bool bHigh = true;
    bool bPAL = false;
    COLORREF clrBackground = 0;
    WorkShape shape{};
    StillSize target{};
    bool bAntiFlicker = false;
};

// The picture of one still, ready to be handed to the frame writer. A photo that cannot be read
// gives a still of the background colour, as a slide of it shows on the other discs.
PhotoDecode LoadStillPicture(const StillJob& job, CxImage& image)
{
    PhotoDecode decode;
    if (job.bHigh) {
        MakeHiResStill(*job.pPhoto, {job.shape.nWidth, job.shape.nHeight}, job.target, job.clrBackground,
                       job.bAntiFlicker, image, &decode);
        if (!decode.bDecoded)
            FillImageSolid(image, job.target.nWidth, job.target.nHeight, job.clrBackground);
    } else {
        // At the still's size, or larger keeping the still's shape: the writer scales it down.
        const CSize small{352, job.bPAL ? 288 : 240};
        job.pPhoto->LoadToCxImage(job.pPhoto->Get_strPathName(), image, &small, job.clrBackground, true, &decode);
        if (!decode.bDecoded)
            FillImageSolid(image, small.cx, small.cy, job.clrBackground);
    }
    return decode;
}

// One still: the photo through the frame writer into the encoder's pipe. False when the encoder
// failed or the job was cancelled; decode tells whether the photo could be read.
bool EncodeStill(const StillJob& job, CEvent& cancel, PhotoDecode& decode, std::string& strFailure)
{
    CxImage picture;
    decode = LoadStillPicture(job, picture);
    if (!picture.IsValid()) {
        TheLog().WriteError("The photo %s cannot be prepared for its still", job.pPhoto->Get_strPathName().c_str());
        strFailure = "the photo " + job.pPhoto->Get_strPathName() + " cannot be prepared for its still";
        return false;
    }
    CNamedPipe pipe;
    if (const std::error_code ec = pipe.Create(job.strPipeName, CNamedPipe::Direction::ToTool)) {
        TheLog().WriteError("CreateNamedPipe for mpeg2enc failed: %s", ec.message().c_str());
        strFailure = "the pipe for the encoder cannot be made: " + ec.message();
        return false;
    }
    CEvent done;
    _Mpeg2EncThreadParam block;
    block.hPipe = &pipe;
    block.strOutputFile = job.strOutput;
    block.hCancelEvent = &cancel;
    block.hDoneEvent = &done;
    block.bPAL = job.bPAL;
    block.nTotalFrames = 1;
    block.nTargetFormat = MPEG_TARGET_VCD_STILL;
    block.bSmallStill = job.bHigh ? 0 : 1;
    block.nAspect = job.shape.nAspect;
    block.bWaitFlag = 1;
    CMpegEncoder encoder;
    if (!encoder.StartEncode(block))
        return false;
    bool bWritten = false;
    if (encoder.WaitNamedPipeConnect(cancel) && encoder.GetNamedPipeConnectSuccess()) {
        UniqueFd output(pipe.OpenWriteHandle());
        CPlenova writer(1);
        const int nHeight = job.bPAL ? 576 : 480;
        if (output.IsOpen() && writer.InitYUV(output.Get(), job.bHigh ? 704 : 352, job.bHigh ? nHeight : nHeight / 2,
                                              job.bPAL, job.clrBackground, 1)) {
            output.Release(); // the writer's from now on, closed by CloseFile
            bWritten = writer.AppendFrame(picture.GetBits(0), static_cast<int>(picture.GetWidth()),
                                          static_cast<int>(picture.GetHeight()), 1, nullptr) != 0;
            writer.CloseFile();
        }
    }
    pipe.Close();
    done.Wait();
    strFailure = encoder.GetLastFailure();
    return bWritten && !cancel.IsSet() && encoder.GetLastExitCode() == 0;
}

} // namespace

bool CVCDJob::EncodeVcdAlbumStills(int nAlbum, CDVDAlbumImage& album)
{
    const CDVDImageArray& photos = album.GetDVDImageArray();
    const int nPhotos = photos.GetCount();
    if (nPhotos == 0)
        return true;
    const _TV_OPTIONS_DATA& tv = m_project.GetOptionsData()->optTVData;
    const bool bPAL = tv.bPAL != 0;
    TheLog().WriteFormat("Encode album(photo) no. %d: %d stills", nAlbum, 2 * nPhotos);
    CEvent& cancel = m_control.CancelEvent();

    // All high-resolution stills first, then the low-resolution ones; each encoded still advances the
    // bar by one.
    std::mutex unreadableLock;
    std::map<int, PhotoDecode> unreadable; // photos whose stills show the background colour
    const auto fnStill = [&](int n, std::string& strFailure) {
        StillJob job;
        const int nPhoto = n % nPhotos;
        job.pPhoto = photos[nPhoto];
        job.bHigh = n < nPhotos;
        job.strOutput = StillPath(m_strTempFolder, nPhoto + 1, job.bHigh);
        job.strPipeName = CDVDProject::g_m_strMPEG2DumpPipeName + "_" + std::to_string(n);
        job.bPAL = bPAL;
        job.clrBackground = album.Get_clrBackground();
        job.shape = GetWorkShape(tv.nCorrection, bPAL, MPEG_TARGET_VCD_STILL);
        job.target = GetHiResStillTarget(bPAL, tv.bCropEnable != 0, tv.nCropPercent);
        job.bAntiFlicker = tv.bAntiFlicker != 0;
        PhotoDecode decode;
        const bool bEncoded = EncodeStill(job, cancel, decode, strFailure);
        if (!decode.bDecoded) {
            std::lock_guard lock(unreadableLock);
            unreadable[nPhoto] = decode;
        }
        if (!bEncoded)
            return false;
        m_control.Post(WM_MPEG2ENC_PROGRESS, 0, 0);
        return true;
    };
    std::string strFailure;
    const bool bStills = RunOnAllCores(2 * nPhotos, fnStill, strFailure);
    for (const auto& [nPhoto, decode] : unreadable) {
        const std::string& strPhoto = photos[nPhoto]->Get_strPathName();
        TheLog().WriteError("Cannot read photo %s (%s); its still shows the background colour", strPhoto.c_str(),
                            decode.strWhy.c_str());
        m_warnings.push_back(UnreadablePhotoWarning(strPhoto, decode));
    }
    if (!bStills) {
        if (Cancelled())
            return false;
        return FailWriting("Error while encoding the stills of album no. " + std::to_string(nAlbum) + ".",
                           m_strTempFolder, strFailure);
    }

    // The multiplexer takes the low-resolution still first; the other way round it reports the
    // high-resolution one arriving too late and fails.
    const auto fnSegment = [&](int n, std::string& strFailure) {
        char szName[40];
        std::snprintf(szName, sizeof szName, "/menu_%02d_pic_%02d.mpg", nAlbum, n + 1);
        const std::string strOutput = m_strTempFolder + szName;
        const std::string strLow = StillPath(m_strTempFolder, n + 1, false);
        const std::string strHigh = StillPath(m_strTempFolder, n + 1, true);
        for (const EMMplexVer eBuild : {EMMplexVer::First, EMMplexVer::Second}) {
            const char* files[] = {"mplex_vcd", strOutput.c_str(), nullptr, strLow.c_str(), strHigh.c_str()};
            CMultiplex mux;
            mux.Multiplex_VCD(5, files, 5, &cancel, eBuild);
            if (cancel.IsSet())
                return false;
            if (mux.GetLastExitCode() == 0 && CDVDProject::TryGetFileSize(strOutput, true) > 0)
                return true;
            strFailure = mux.GetLastFailure();
        }
        TheLog().WriteError("Multiplex still segment %s failed", strOutput.c_str());
        return false;
    };
    const bool bSegments = RunOnAllCores(nPhotos, fnSegment, strFailure);
    // Told before the stills go: removing them makes room on a disk that was full.
    if (!bSegments && !cancel.IsSet())
        FailWriting("Error while multiplexing the stills of album no. " + std::to_string(nAlbum) + ".", m_strTempFolder,
                    strFailure);
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile) {
        std::error_code ec;
        for (int n = 1; n <= nPhotos; ++n) {
            fs::remove(StillPath(m_strTempFolder, n, true), ec);
            fs::remove(StillPath(m_strTempFolder, n, false), ec);
        }
    }
    if (Cancelled())
        return false;
    return bSegments;
}
