// The photo page's blank slides: inserting one of a colour or of a picture, and colouring the selected
// ones. The album editor remembers the last colour chosen for the next.
#include "organizer/album_photo_dlg.h"

#include "organizer/album_editor_dlg.h"

#include "ui/blank_image_colours.h"

#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

static_assert(std::size(kBlankImageColourTable) ==
              CAlbumPhotoDlg::kCmdBlankMoreColours - CAlbumPhotoDlg::kCmdBlankColourFirst);

// The patterns in lower case: file names here are matched with their case.
constexpr const char* kPictureFilter = "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png) "
                                       "(*.jpg *.jpeg *.tiff *.bmp *.pcx *.png);;"
                                       "JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg);;TIFF(*.tif;*.tiff) (*.tif *.tiff);;"
                                       "Bitmap(*.bmp) (*.bmp);;PNG (*.png) (*.png)";

// A picture a slide can show, by the end of its name in any case.
bool IsBlankPicture(std::string strPath)
{
    std::transform(strPath.begin(), strPath.end(), strPath.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string strEnd : {".bmp", ".jpg", ".pcx", ".tif", ".png", ".jpeg", ".tiff"})
        if (strPath.size() >= strEnd.size() &&
            strPath.compare(strPath.size() - strEnd.size(), strEnd.size(), strEnd) == 0)
            return true;
    return false;
}

} // namespace

void CAlbumPhotoDlg::InsertBlankSlide(unsigned nCommand)
{
    CAlbumEditorDlg* editor = Editor();
    if (!editor)
        return;
    editor->SelectAlbumPage(0);
    if (nCommand < kCmdBlankMoreColours) {
        editor->m_clrLastBlank = kBlankImageColourTable[nCommand - kCmdBlankColourFirst];
        editor->AddBlankSlide(nullptr, editor->m_clrLastBlank);
    } else if (nCommand == kCmdBlankMoreColours) {
        if (COLORREF clr = editor->m_clrLastBlank; editor->Prompts().ChooseColour(this, clr)) {
            editor->m_clrLastBlank = clr;
            editor->AddBlankSlide(nullptr, clr);
        }
    } else {
        const std::string strFolder = (std::filesystem::path(CDVDProject::GetExeFilePath()) / "blank_images").string();
        const std::vector<std::string> chosen = editor->Prompts().ChooseFiles(this, kPictureFilter, strFolder, false);
        if (!chosen.empty() && IsBlankPicture(chosen.front()))
            editor->AddBlankSlide(chosen.front().c_str(), editor->m_clrLastBlank);
    }
    UpdateEditBar();
}

void CAlbumPhotoDlg::ChooseBlankSlideColour()
{
    const std::vector<CDVDImage*> photos = SelectedPhotos();
    CAlbumEditorDlg* editor = Editor();
    COLORREF clr = editor ? editor->m_clrLastBlank : 0;
    if (photos.empty() || !editor || !editor->Prompts().ChooseColour(this, clr))
        return;
    editor->m_clrLastBlank = clr;
    bool bChanged = false;
    for (CDVDImage* pPhoto : photos)
        if (pPhoto->Get_nImageType() == 1) { // a blank slide; pictures keep their own colour
            pPhoto->Set_clrBackground(clr);
            bChanged = true;
        }
    if (bChanged)
        RestartThumbnailLoader();
}
