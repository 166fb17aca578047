// The VCD and SVCD job without any user interface: a VCD 2.0 of still pictures (a still segment of
// two resolutions a photo) or an SVCD (an MPEG-2 program stream an album), with the disc menus and the
// playback control that links them, written as a BIN/CUE image.
//
// It reports to the notify window of its CJobControl by posted messages: 2225 a stage's text (wParam
// the string id, lParam the album number or 0), 2124 / 2125 the menus begin / end, the encoders'
// progress (2624), the image writer's 4025 a sector, 4026 the image is written; with a recorder the
// burn's 3024 (the recorder is set up), 3026 (wParam sectors written, lParam the image's) and its end,
// 3028 the disc is made or 3029 with the reason; and always one end of the job: 4026 or 3028 after
// success, 4027 the job ended early (cancelled, or a layout that ends the job, such as an image larger
// than the disc, after the prompter's error report), or 2126 after any other failure with the reason as
// its text payload.
#pragma once

#include "production/dvd_job.h"
#include "production/job_end.h"
#include "production/vcd_layout_links.h"

#include "core/messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBurnEngine;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDMenu;
class CDVDProject;
class CJobControl;
class CJobOutputFolder;
class CJobTempFolder;
class CPhotoCache;
struct VcdAuthor;

constexpr UINT WM_VCD_JOB_STATUS = 2225;
constexpr UINT WM_VCD_JOB_MENU_BEGIN = 2124;
constexpr UINT WM_VCD_JOB_MENU_END = 2125;
constexpr UINT WM_VCD_JOB_ERROR = 2126;
constexpr UINT WM_VCD_JOB_EARLY_END = 4027;

// What the burn view hands the job for one run.
struct VcdJobRecord {
    std::string strCuePath; // the image's cue sheet; the BIN file lies beside it
    // Burns the written image onto the disc in its chosen recorder; null: the image files are the output.
    CBurnEngine* pBurnEngine = nullptr;
    // The image was made only to be burned: it goes once the burn has ended.
    bool bImageOnlyForBurn = false;
    std::string strProjectPath; // where the project is saved after each encoded SVCD album
    CDVDMenu* pMenu = nullptr;  // the shared disc menu, its template chosen
    // Gives the menu the catalogue's default template when its own file is missing or empty; false when
    // that cannot be done. Null: no default to fall back on.
    std::function<bool()> fnSelectDefaultMenuTemplate;
    // Where the program's data lie ("avseq01.npal", "default.mp2", "images"); empty: the program folder.
    std::string strProgramFolder;
    CPhotoCache* pPhotoCache = nullptr;
    // Called after a successful job when the project asks to shut down when done.
    std::function<void()> fnShutdown;
};

class CVCDJob : private CJobEnding {
public:
    // The disc format comes from the project: 1 VCD 2.0, anything else SVCD.
    CVCDJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, VcdJobRecord settings);
    ~CVCDJob();
    CVCDJob(const CVCDJob&) = delete;
    CVCDJob& operator=(const CVCDJob&) = delete;

    // The whole job on the calling thread (the job thread); 0 on success, -1 after a failure or cancel.
    int VCDJobThread();

    const std::string& GetCuePath() const { return m_settings.strCuePath; }
    const std::string& GetBinPath() const { return m_strBinPath; }
    // The image's size in sectors once it was laid out.
    uint32_t GetTotalSectors() const { return m_nTotalSectors; }
    // What the disc leaves out or shows otherwise than the project asks, one sentence each in the order met.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }
    using CJobEnding::GetEnd;

private:
    void PostStatus(uint32_t nStringId, int nNumber) const;
    bool IsVcd() const;
    // False, with the reason, when no disc of the kind holds the project or a video album an SVCD
    // would encode has no picture to show: told before the temporary folder is made.
    bool FitsOnDisc();
    // The output and temporary folders claimed for the job, the video albums' pictures written (a cancel
    // must leave them) and the temporary folder's entries noted; false, with the reason, when one fails.
    bool TakeFolders(CJobOutputFolder& outputFolder, CJobTempFolder& tempFolder);
    bool EncodeAlbums();
    bool EncodeVcdAlbumStills(int nAlbum, CDVDAlbumImage& album);
    bool EncodeSvcdAlbum(CDVDAlbumImage& album);
    bool EncodeSvcdMovieAlbum(CDVDAlbumMovie& album);
    bool EncodeMenus();
    // The disc laid out and its image written (and burned): 1 when done, 0 when the job is to end, its
    // dialog closing once the user was told why.
    int LayoutVcdDisc();
    // As LayoutVcdDisc, but 0 only for a cancel, a disc too small or an album's music or extra file that
    // cannot be read; any other stop gives -1: the dialog is to stay open to show why.
    int LayoutSvcdDisc();
    // The two layouts' work; false, with the reason, when it stopped.
    bool WriteDisc();
    // Stops the layout with the reason so that the job ends, its dialog closing: false.
    bool EndJob(const std::string& strReason);
    // Which albums the disc holds, with a warning for each it leaves out.
    VcdAlbumsOnDisc AlbumsOnDisc();
    bool AddLayoutItems(VcdAuthor& author);
    // How long the album's stills wait, cut to what the disc can say, with a warning when cut.
    int StillWaitSeconds(const CDVDAlbumImage& album);
    bool AddIsoFiles(VcdAuthor& author);
    bool AddItem(VcdAuthor& author, const std::string& strPath, const std::string& strId, bool bSequence,
                 const std::string& strEntryId = {});
    bool WriteImage(VcdAuthor& author);
    bool BurnImage();
    // The sectors the image may have: the blank disc's in the recorder when burning, else a 74-minute CD's.
    uint32_t GetCapacity() const;
    void SaveProject();

    CDVDProject& m_project;
    CJobControl& m_control;
    IDVDJobPrompter& m_prompter;
    VcdJobRecord m_settings;
    std::string m_strBinPath;
    std::string m_strTempFolder;
    std::vector<std::string> m_warnings;
    uint32_t m_nTotalSectors = 0;
    int m_nAlbumsPerPage = 1;
    bool m_bSaveFailed = false;
    bool m_bLayoutEndsJob = false; // the layout stopped by EndJob
};
