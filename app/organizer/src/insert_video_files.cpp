/*
 * Adds one video file to a movie album and, when the album refuses it, asks the user whether to
 * open a support page. The question is a replaceable hook kept in a function-local static:
 * SetUnsupportedMediaQuestion swaps it, and AskYesNo falls back to a Qt Yes/No box while it is
 * empty. Whether or not the insert succeeds, the album editor's list is then invalidated.
 */
#include "organizer/video_clips_page.h"

#include "organizer/album_editor_dlg.h"

#include "shellcore/localization.h"
#include "shellcore/lang_format.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/main_window.h"

#include "korrin/album_movie.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>

namespace {

UnsupportedMediaQuestion& Question()
{
    static UnsupportedMediaQuestion question;
    return question;
}

bool AskYesNo(QWidget* parent, const std::string& strText)
{
    // An empty hook, which is how it starts, falls through to the standard box, with its caption
    // taken from the string table.
    if (Question())
        return Question()(parent, strText);
    return QMessageBox::question(parent, QString::fromStdString(LoadLangString(IDS_MEDIA_NOT_SUPPORTED_CAPTION)),
                                 QString::fromStdString(strText),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// "name.ext" of a path: the base name and the extension without its dot, joined by one dot.
std::string ShownFileName(const std::string& strPath)
{
    const std::filesystem::path path(strPath);
    std::string strExt = path.extension().string();
    if (!strExt.empty())
        strExt.erase(0, 1);
    // The dot is joined even when there is no extension, so "/v/clip" gives "clip.".
    return path.stem().string() + "." + strExt;
}

} // namespace

void SetUnsupportedMediaQuestion(UnsupportedMediaQuestion question)
{
    Question() = std::move(question);
}

_DV_LIST_ITEM_DATA* CVideoClipsPage::InsertVideoFilesProc(CDVDAlbumMovie* pAlbum, _DV_LIST_ITEM_DATA* pBefore,
                                                          const char* szPath)
{
    // In these cases it returns null without asking the user and without invalidating the list.
    if (!pAlbum || !szPath || !pAlbum->IsMovieAlbum())
        return nullptr;
    _DV_LIST_ITEM_DATA* pClip = pAlbum->InsertVideoFile(szPath, szPath, pBefore);
    if (!pClip) {
        // The message's placeholder receives the file name as the user would see it.
        const std::string strText = FillPlaceholders(LoadLangString(IDS_MEDIA_NOT_SUPPORTED), {ShownFileName(szPath)});
        if (AskYesNo(ui::GetMainWindow(), strText))
            QDesktopServices::openUrl(QUrl(QString::fromStdString(LoadLangString(IDS_SUPPORT_PAGE))));
    }
    // This runs for a failed insert as well as a successful one.
    if (CAlbumEditorDlg* pEditor = GetUIContext().m_pAlbumEditor)
        pEditor->InvalidateAlbumList();
    return pClip;
}

_DV_LIST_ITEM_DATA* CVideoClipsPage::AddVideoFileToAlbum(CDVDAlbumMovie* pAlbum, const char* szPath)
{
    return InsertVideoFilesProc(pAlbum, nullptr, szPath);
}
