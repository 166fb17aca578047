// The start of a video-file job in its dialog, as the burn view and the output profile pages make it:
// the project's counts, the program's answers (IJobStartHost) and the skin's banner.
#pragma once

#include "burnview/album_video_profile_page.h"

class CMinorSkin;
class IJobStartHost;
struct JobRunView;

// The skin's banners (hint slots) of the job dialogs: the disc and web album jobs share one, the video
// file job has its own.
inline constexpr int kJobHintSlot = 10;
inline constexpr int kVideoJobHintSlot = 12;

// What a job dialog over pOwner is shown with: the skin's banner of that slot.
JobRunView JobViewOf(QWidget* pOwner, const CMinorSkin& skin, int nHintSlot);

// Runs the video job of the program's project modally over pOwner, which is told when the files are made:
// the Blu-ray folder when bBluray, else the video files.
void RunProjectVideoJob(IJobStartHost& host, const CMinorSkin& skin, QWidget* pOwner, bool bBluray);

// The output profile pages' launcher.
class CVideoJobLauncher : public IVideoJobLauncher {
public:
    // Both must outlive the launcher.
    CVideoJobLauncher(IJobStartHost& host, const CMinorSkin& skin) : m_host(host), m_skin(skin) {}

    void ShowInvalidObjects(CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report) override;
    void RunVideoJob(QWidget* pNotifyPage) override { RunProjectVideoJob(m_host, m_skin, pNotifyPage, false); }

private:
    IJobStartHost& m_host;
    const CMinorSkin& m_skin;
};
