// Photos of whole folders handed to albums, with the "Add Files" progress popup once the work has
// taken half a second.
#include "preview/explore_bar_dlg.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/progress_popup.h"

#include <memory>

namespace {

constexpr uint32_t kPopupDelayMs = 500;

// The popup of one add: made when the stopwatch has passed the delay, pumped before each entry and
// before each photo, and asked whether the user cancelled.
class CAddProgress {
public:
    CAddProgress() { StartTickTimer(); }

    // True when the walk is to end.
    bool Cancelled()
    {
        if (!m_pPopup) {
            if (GetElapsedTicks(0) <= kPopupDelayMs)
                return false;
            m_pPopup = std::make_unique<CProgressPopupEx>(true);
            m_pPopup->ShowModal(QStringLiteral("Add Files"), true);
            m_pPopup->SetRange(0, 1000, 1);
        }
        m_pPopup->PumpMessages(true);
        return m_pPopup->IsCancelled();
    }

    void ShowPhoto(const std::string& strPhoto)
    {
        if (!m_pPopup)
            return;
        m_pPopup->SetText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_ADDING_FILE), {strPhoto})));
        m_pPopup->PumpMessages(true);
    }

private:
    std::unique_ptr<CProgressPopupEx> m_pPopup;
};

} // namespace

bool CExploreBarDlg::AddFolderToAlbum(const std::string& strFolder, bool bSubfolders, const CollectPhoto& fnAddPhoto,
                                      const std::string& strAlbumName)
{
    m_strNewAlbumName = strAlbumName.empty() ? FolderAlbumName(strFolder) : strAlbumName;
    CAddProgress progress;
    return CollectFolderPhotos(
        strFolder, bSubfolders,
        [&](const std::string& strPhoto) {
            progress.ShowPhoto(strPhoto);
            fnAddPhoto(strPhoto);
        },
        [&] { return progress.Cancelled(); });
}

bool CExploreBarDlg::BatchCollect(const std::vector<std::string>& folders,
                                  const std::function<void(const std::string& strAlbumName)>& fnStartAlbum,
                                  const CollectPhoto& fnAddPhoto)
{
    CAddProgress progress;
    return BatchCollectFolders(
        folders,
        [&](const std::string& strAlbumName) {
            m_strNewAlbumName = strAlbumName;
            fnStartAlbum(strAlbumName);
        },
        [&](const std::string& strPhoto) {
            progress.ShowPhoto(strPhoto);
            fnAddPhoto(strPhoto);
        },
        [&] { return progress.Cancelled(); });
}
