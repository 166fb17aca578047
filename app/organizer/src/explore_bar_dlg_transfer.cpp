// Photos of whole folders handed to the album editor's albums, with the "Add Files" progress popup once
// the work has taken half a second.
#include "organizer/explore_bar_dlg.h"

#include "organizercore/folder_collect.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/ctrl_id.h"
#include "ui/progress_popup.h"

#include <QPointer>

#include <memory>

namespace {

constexpr uint32_t kPopupDelayMs = 500;

// True when the walk is to end: the popup is made once the stopwatch has passed the delay, then pumped
// before each entry and asked whether the user cancelled.
bool AddCancelled(std::unique_ptr<CProgressPopupEx>& pPopup)
{
    if (!pPopup) {
        if (GetElapsedTicks(0) <= kPopupDelayMs)
            return false;
        pPopup = std::make_unique<CProgressPopupEx>(true);
        pPopup->ShowModal(QStringLiteral("Add Files"), true);
        pPopup->SetRange(0, 1000, 1);
    }
    pPopup->PumpMessages(true);
    return pPopup->IsCancelled();
}

void ShowAddingPhoto(const std::unique_ptr<CProgressPopupEx>& pPopup, const std::string& strPhoto)
{
    if (!pPopup)
        return;
    pPopup->SetText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_ADDING_FILE), {strPhoto})));
    pPopup->PumpMessages(true);
}

// The album editor's lists are not redrawn photo by photo while a walk adds to them, but once at its end.
class CUpdatesLock {
public:
    explicit CUpdatesLock(QWidget* pWidget) : m_pWidget(pWidget)
    {
        if (m_pWidget && m_pWidget->updatesEnabled())
            m_pWidget->setUpdatesEnabled(false);
        else
            m_pWidget = nullptr;
    }
    ~CUpdatesLock()
    {
        if (m_pWidget)
            m_pWidget->setUpdatesEnabled(true);
    }
    CUpdatesLock(const CUpdatesLock&) = delete;
    CUpdatesLock& operator=(const CUpdatesLock&) = delete;

private:
    QPointer<QWidget> m_pWidget;
};

} // namespace

void CExploreBarDlg::AddPhotoFile(const std::string& strPath, CDVDAlbumImage*& pPhotoAlbum, CDVDImage* pBefore)
{
    if (CExploreDropSite* pSite = DropSite())
        pSite->AddPhotoFile(pPhotoAlbum, strPath, pBefore, m_strNewAlbumName.c_str());
}

bool CExploreBarDlg::AddFolderFiles(const std::string& strFolder, CDVDAlbumImage*& pPhotoAlbum,
                                    CDVDAlbumMovie*& /*pVideoAlbum: the walk adds no clips*/,
                                    std::unique_ptr<CProgressPopupEx>& pPopup, bool bSubfolders, CDVDImage* pBefore)
{
    return CollectFolderPhotos(
        strFolder, bSubfolders,
        [&](const std::string& strPhoto) {
            ShowAddingPhoto(pPopup, strPhoto);
            AddPhotoFile(strPhoto, pPhotoAlbum, pBefore);
        },
        [&] { return AddCancelled(pPopup); });
}

bool CExploreBarDlg::AddFolderToAlbum(const std::string& strFolder, CDVDAlbumImage*& pPhotoAlbum,
                                      CDVDAlbumMovie*& pVideoAlbum, bool bSubfolders, CDVDImage* pBefore,
                                      const std::string& strAlbumName)
{
    m_strNewAlbumName = strAlbumName.empty() ? FolderAlbumName(strFolder) : strAlbumName;
    StartTickTimer();
    std::unique_ptr<CProgressPopupEx> pPopup;
    const CUpdatesLock lock(ui::FindCtrl(window(), kAlbumEditorId));
    return AddFolderFiles(strFolder, pPhotoAlbum, pVideoAlbum, pPopup, bSubfolders, pBefore);
}

bool CExploreBarDlg::BatchCollect(const std::vector<std::string>& folders, CDVDAlbumImage*& pLastAlbum)
{
    StartTickTimer();
    std::unique_ptr<CProgressPopupEx> pPopup;
    const CUpdatesLock lock(ui::FindCtrl(window(), kAlbumEditorId));
    CDVDAlbumImage* pAlbum = nullptr;
    return BatchCollectFolders(
        folders,
        [&](const std::string& strAlbumName) {
            m_strNewAlbumName = strAlbumName;
            pAlbum = nullptr; // the folder's first photo makes its album
        },
        [&](const std::string& strPhoto) {
            ShowAddingPhoto(pPopup, strPhoto);
            AddPhotoFile(strPhoto, pAlbum, nullptr);
            if (pAlbum)
                pLastAlbum = pAlbum;
        },
        [&] { return AddCancelled(pPopup); });
}
