/*
 * Builds the shell's dialogs as lvui views, each filled with fixed sample data so it shows as it
 * would on first opening. Dialogs that need the program's skin go through WithSkin, which loads a
 * CMinorSkin and deletes it when the dialog's destroyed signal fires. Only the options view reads
 * options. Some views first set process-wide state, such as stored settings, the transition
 * catalogue or the registered TV page, or keep their sample data in function-local statics.
 */
#include "shell_dialogs_view.h"

#include "shelldialogs/about_dlg.h"
#include "shelldialogs/disk_space_warning_dlg.h"
#include "shelldialogs/new_version_dlg.h"
#include "shelldialogs/options_dlg.h"
#include "shelldialogs/random_transition_dlg.h"
#include "shelldialogs/report_dialogs.h"
#include "shelldialogs/temp_folder_page.h"
#include "shelldialogs/update_check.h"

#include "program/program_pages.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "shellcore/transition_catalogue.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/shared_utils.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <stdexcept>

namespace {

// The dialog made with the program's skin (for its hint picture), which goes with the dialog.
template <class Dialog, class... Args>
std::unique_ptr<QWidget> WithSkin(Args&&... args)
{
    // The skin is on the heap because it must outlive this function for as long as the dialog
    // lives; it is passed as the dialog's last constructor argument.
    auto* pSkin = new CMinorSkin;
    pSkin->LoadSkin(GetExeFolder(), "pux.xml", false);
    auto dlg = std::make_unique<Dialog>(std::forward<Args>(args)..., pSkin);
    QObject::connect(dlg.get(), &QObject::destroyed, [pSkin] { delete pSkin; });
    return dlg;
}

} // namespace

std::unique_ptr<QWidget> MakeOptionsView(const QStringList& options)
{
    int nPage = 0;
    // Only "--page 0" and "--page 1" are taken; any other non-empty option list is refused, and no
    // options means page 0.
    if (options.size() == 2 && options[0] == "--page" && (options[1] == "0" || options[1] == "1"))
        nPage = options[1].toInt();
    else if (!options.isEmpty())
        throw std::invalid_argument("options takes --page 0 or --page 1");
    // As in the program: the General settings as stored (their temporary folder made when missing) and
    // the burn view's TV page in the General page.
    GetAppSettings().m_general.Load();
    RegisterTVOptionsPage(MakeTVOptionsPage);
    auto dlg = WithSkin<COptionsDlg>(nullptr);
    // Both the shown category and the category list's row are set, so the list's selection matches
    // the page shown.
    static_cast<COptionsDlg*>(dlg.get())->ShowCategory(nPage);
    static_cast<COptionsDlg*>(dlg.get())->findChild<COptionsCategoryList*>()->setCurrentRow(nPage);
    return dlg;
}

std::unique_ptr<QWidget> MakeAboutView()
{
    return std::make_unique<CAboutDlg>();
}

std::unique_ptr<QWidget> MakeRandomSubsetView()
{
    // The catalogue is filled before the dialog is made, so the dialog has transitions to list.
    LoadBuiltinTransitions();
    return WithSkin<CRandomTransitionDlg>(0, nullptr);
}

// The answer a check of a newer version shows.
std::unique_ptr<QWidget> MakeNewVersionView()
{
    auto dlg = std::make_unique<CNewVersionDlg>(false);
    ui::SendMessage(dlg.get(), WM_NEW_VERSION_FOUND, 205, 1400);
    return dlg;
}

std::unique_ptr<QWidget> MakeErrorReportView()
{
    return WithSkin<CErrorReportDlg>(std::string("mpeg2enc ended with status 1 while encoding album 2."), nullptr);
}

std::unique_ptr<QWidget> MakeMissingFilesView()
{
    return std::make_unique<CMissingFilesDlg>(
        std::vector<std::string>{"/home/ann/Pictures/beach/0004.jpg", "/home/ann/Music/summer.mp3"});
}

// A project of three albums: the first and third empty, the second missing its fourth photo and its music.
std::unique_ptr<QWidget> MakeErrorMessageView()
{
    // Static, like links below, so both outlive the returned dialog; SetData is given the project
    // by reference and the other two by pointer.
    static CDVDProject project;
    project.NewProject();
    for (const char* pszName : {"Holiday", "Beach", "Garden"}) {
        auto* album = new CDVDAlbumImage(&project);
        album->Set_strAlbumName(pszName);
        project.AddAlbum(album);
    }
    // The empty-album list names the first and third albums; the second album is reported only
    // through its missing-file record.
    CDVDAlbumArray empty;
    empty.Add(project.GetDVDAlbumArray().GetAt(0));
    empty.Add(project.GetDVDAlbumArray().GetAt(2));
    static CAlbumBreakLinkInfoArray links;
    auto pRecord = std::make_unique<CAlbumBreakLinkInfo>();
    pRecord->Set_pAlbumBase(project.GetDVDAlbumArray().GetAt(1));
    pRecord->GetStringArrayFileName().push_back("/home/ann/Music/summer.mp3");
    links.push_back(std::move(pRecord));
    auto dlg = std::make_unique<CErrorMessageDlg>();
    dlg->SetData(project, &empty, &links);
    return dlg;
}

std::unique_ptr<QWidget> MakeLegalNoticeView()
{
    return std::make_unique<CLegalNoticeDlg>();
}

std::unique_ptr<QWidget> MakeCreditsView()
{
    return std::make_unique<CCreditsDlg>(std::vector<std::string>{"lang_eng.ini"});
}

std::unique_ptr<QWidget> MakeDiskSpaceView()
{
    return std::make_unique<CDiskSpaceWarningDlg>(0);
}
