/*
 * Maps each view name to its maker. Views() builds a static std::map once. Makers that read
 * options are stored directly; makers that take none are wrapped by WithoutOptions, so any option
 * after the name throws std::invalid_argument. ViewOptionsHelp needs an entry for each name here,
 * or PrintHelp reports that the view is not described and returns false.
 */
#include "views.h"

#include "album_dialogs_view.h"
#include "audio_tools_view.h"
#include "burn_view.h"
#include "cd_clips_view.h"
#include "editing_view.h"
#include "job_dialogs_view.h"
#include "main_view.h"
#include "menu_view.h"
#include "organizer_view.h"
#include "painter_view.h"
#include "popups_view.h"
#include "preview_view.h"
#include "shell_dialogs_view.h"
#include "timeline_view.h"
#include "toolkit2_view.h"
#include "toolkit_view.h"

#include <stdexcept>

namespace {

// Wraps a maker that takes no options.
ViewMaker WithoutOptions(std::unique_ptr<QWidget> (*make)())
{
    // The function pointer is captured by value, and the lambda converts to a ViewMaker.
    return [make](const QStringList& options) {
        // Only the first extra option is named: "painter --wide" throws "the view takes no option
        // --wide".
        if (!options.isEmpty())
            throw std::invalid_argument("the view takes no option " + options.first().toStdString());
        // The maker runs only after the check passes, so no widget is built for a rejected call.
        return make();
    };
}

} // namespace

const std::map<std::string, ViewMaker>& Views()
{
    // Built on the first call; if a name appeared twice in this list, the std::map would keep the
    // first maker and ignore the later one.
    static const std::map<std::string, ViewMaker> views{
        {"main", MakeMainView},
        {"painter", WithoutOptions(MakePainterView)},
        {"popups", WithoutOptions(MakePopupsView)},
        {"toolkit", WithoutOptions(MakeToolkitView)},
        {"toolkit2", WithoutOptions(MakeToolkit2View)},
        {"options", MakeOptionsView},
        {"about", WithoutOptions(MakeAboutView)},
        {"random-subset", WithoutOptions(MakeRandomSubsetView)},
        {"new-version", WithoutOptions(MakeNewVersionView)},
        {"error-report", WithoutOptions(MakeErrorReportView)},
        {"missing-files", WithoutOptions(MakeMissingFilesView)},
        {"error-message", WithoutOptions(MakeErrorMessageView)},
        {"legal-notice", WithoutOptions(MakeLegalNoticeView)},
        {"credits", WithoutOptions(MakeCreditsView)},
        {"disk-space", WithoutOptions(MakeDiskSpaceView)},
        {"encode-dialog", MakeEncodeDialogView},
        {"vcd-dialog", WithoutOptions(MakeVcdDialogView)},
        {"video-dialog", WithoutOptions(MakeVideoDialogView)},
        {"webalbum-dialog", WithoutOptions(MakeWebAlbumDialogView)},
        {"erase-dialog", WithoutOptions(MakeEraseDialogView)},
        {"menu-page", MakeMenuPageView},
        {"menu-music", MakeMenuMusicView},
        {"menu-background", MakeMenuBackgroundView},
        {"menu-text", MakeMenuTextView},
        {"menu-navigation", MakeMenuNavigationView},
        {"menu-remote", WithoutOptions(MakeMenuRemoteView)},
        {"organize", MakeOrganizeView},
        {"options-page", MakeOptionsPageView},
        {"timeline", MakeTimelineView},
        {"photo-options", MakePhotoOptionsView},
        {"transition-options", MakeTransitionOptionsView},
        {"theme-page", MakeThemePageView},
        {"photo-editor", MakePhotoEditorView},
        {"preview", MakePreviewView},
        {"explore-bar", MakeExploreBarView},
        {"file-tree", MakeFileTreeView},
        {"burn-view", MakeBurnView},
        {"burn-option-page", MakeBurnOptionPageView},
        {"video-profile-page", WithoutOptions(MakeVideoProfilePageView)},
        {"extra-files", WithoutOptions(MakeExtraFilesView)},
        {"menu-play", MakeMenuPlayView},
        {"album-preview-page", MakeAlbumPreviewPageView},
        {"video-preview-page", MakeVideoPreviewPageView},
        {"trim-audio", WithoutOptions(MakeTrimAudioView)},
        {"record-sound", WithoutOptions(MakeRecordSoundView)},
        {"import-audio-cd", MakeImportAudioCDView},
        {"video-clips-page", MakeVideoClipsPageView},
        {"batch-collect", WithoutOptions(MakeBatchCollectView)},
        {"album-name", WithoutOptions(MakeAlbumNameView)},
        {"album-properties", WithoutOptions(MakeAlbumPropertiesView)},
        {"preview-tab", MakePreviewTabView},
        {"video-sheet", MakeVideoSheetView},
    };
    return views;
}
