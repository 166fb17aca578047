/*
 * Builds one page of a disc menu from its template and the project, and answers how many pages and
 * frames the menu has. Initialize reads the template and the albums per page; ParseMenu then frees
 * the old page objects and rebuilds them for one page in a fixed order: title and page texts,
 * thumbnails, album index and name texts, the width fitting of all texts, the background, the
 * previous and next buttons, and the button masks. Every object borrows m_xml, so reloading the
 * template first frees the objects that point into it. Draw paints only after a page was built;
 * DrawFrame feeds encoded frames.
 */
#include "orbelle/dvd_menu.h"

#include "orbelle/menu_background.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_text.h"
#include "orbelle/menu_thumbnail.h"

#include "menu_util.h"

#include "core/files.h"
#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kMaxMenuSeconds = 600;
constexpr uint32_t kMinFixedSeconds = 10;

} // namespace

CDVDMenu::CDVDMenu()
{
    // Each event starts signalled and resets only by hand; EncodeAll resets them all when it
    // starts and calls SetAllEvents on every way out.
    for (auto& pEvent : m_events)
        pEvent = std::make_unique<CEvent>(CEvent::Mode::ManualReset, true);
}

CDVDMenu::~CDVDMenu()
{
    CleanMenuData();
}

// Returns 1 only when the template parsed and declares a positive album count. The clamped count
// is stored even when it is 0, which GetPageCount then treats as a single page.
int CDVDMenu::Initialize(const std::string& strPath)
{
    m_strXMLFile = strPath;
    m_xml.InitXMLParse(strPath);
    const int nCount = GetMaxAlbumCountPerPage();
    m_nAlbumsPerPage = nCount;
    return m_xml.IsDocumentParsed() && nCount > 0 ? 1 : 0;
}

// Unlike Initialize, leaves the albums per page, the current page and the built objects as they
// are.
int CDVDMenu::SetTemplateXMLFile(const std::string& strPath)
{
    m_strXMLFile = strPath;
    m_xml.InitXMLParse(strPath);
    return m_xml.IsDocumentParsed() ? 1 : 0;
}

// Page 0 is rebuilt even when the new template fails; ParseMenu then stops early with 0 if folder
// or count is missing.
void CDVDMenu::ChangeTemplate(const std::string& strPath)
{
    CleanMenuData();
    Initialize(strPath);
    m_nCurrentPage = 0;
    ParseMenu(0);
}

void CDVDMenu::SetBasePath(const std::string& strFolder)
{
    m_strBasePath = orbelle::DropTrailingSeparator(strFolder);
}

// A missing count attribute gives 0; any other value is clamped to 0..kMaxAlbumsPerPage.
int CDVDMenu::GetMaxAlbumCountPerPage()
{
    int nCount = 0;
    if (m_xml.GetElementAttribute("//menu", "count", nCount) != 0)
        return 0;
    // The masks of a page's album buttons, previous and next fill at most kMaskSlots entries.
    return std::clamp(nCount, 0, kMaxAlbumsPerPage);
}

// A ceiling division with at least one page: 7 albums at 3 per page give (7 + 2) / 3 = 3 pages,
// and no albums still give 1. Without a project there are no pages.
int CDVDMenu::GetPageCount() const
{
    if (!m_pProject)
        return 0;
    if (m_nAlbumsPerPage <= 0)
        return 1;
    const int nAlbums = m_pProject->GetAlbumCount();
    return std::max(1, (nAlbums + m_nAlbumsPerPage - 1) / m_nAlbumsPerPage);
}

void CDVDMenu::SetCurrentPage(int nPage)
{
    // Asking for the page already shown does not rebuild it, and without a project GetPageCount is
    // 0, so no page passes.
    if (nPage != m_nCurrentPage && nPage >= 0 && nPage < GetPageCount())
        ParsePage(nPage);
}

void CDVDMenu::ParsePage(int nPage)
{
    m_nCurrentPage = nPage;
    ParseMenu(nPage);
}

void CDVDMenu::GetCurrentPageData(int& nAlbums, int& bPrevious, int& bNext) const
{
    // These are the values of the last ParseMenu, not recomputed.
    nAlbums = m_nAlbumsOnPage;
    bPrevious = m_bHasPrevious;
    bNext = m_bHasNext;
}

void CDVDMenu::SetButtonVisible(bool bPrevious, bool bNext)
{
    m_bShowPrevious = bPrevious;
    m_bShowNext = bNext;
}

void CDVDMenu::SetGroupImageKeyIndex(int nIndex)
{
    // An index outside the project's background images leaves the previous key index in place.
    if (m_pProject && nIndex >= 0 && size_t(nIndex) < m_pProject->GetOrbelleBackgroundImages().size())
        m_nKeyIndex = nIndex;
}

// Full pages give the page size, the last page the remainder, pages past the end 0. With 7 albums
// at 3 per page: page 0 gives 3 (3 < 7), page 1 gives 3 (6 < 7), page 2 gives 7 - 6 = 1, page 3
// gives max(0, -2) = 0.
int CDVDMenu::AlbumsOnPage(int nPage) const
{
    const int nAlbums = m_pProject ? m_pProject->GetAlbumCount() : 0;
    if (m_nAlbumsPerPage * (nPage + 1) < nAlbums)
        return m_nAlbumsPerPage;
    return std::max(0, nAlbums - nPage * m_nAlbumsPerPage);
}

template <class T>
T* CDVDMenu::Append(std::unique_ptr<T> pObject)
{
    // The raw pointer is taken before ownership moves into m_objects and stays valid until
    // CleanMenuData clears the list.
    T* p = pObject.get();
    m_objects.push_back(std::move(pObject));
    return p;
}

int CDVDMenu::ParseMenu(int nPage)
{
    std::string strFolder;
    int nCount = 0;
    // A missing folder or count returns 0 before anything is freed, so the previous page's objects
    // survive.
    if (m_xml.GetElementAttribute("//menu", "folder", strFolder) != 0 ||
        m_xml.GetElementAttribute("//menu", "count", nCount) != 0)
        return 0;
    m_strFolder = strFolder;
    m_nAlbumsPerPage = std::clamp(nCount, 0, kMaxAlbumsPerPage);
    // From here the old page is gone; a later early return leaves a partly built page.
    CleanMenuData();

    const int nAlbumCount = m_pProject ? m_pProject->GetAlbumCount() : 0;
    m_bHasPrevious = nPage > 0;
    // Next exists only when albums lie beyond this page: with 3 per page and 6 albums, page 1
    // gives 6 < 6, so no next button.
    m_bHasNext = m_nAlbumsPerPage * (nPage + 1) < nAlbumCount;
    m_nAlbumsOnPage = AlbumsOnPage(nPage);

    BuildTexts(nPage, m_nAlbumsOnPage);
    BuildThumbnails(nPage, m_nAlbumsOnPage);
    BuildSlotTexts(nPage, m_nAlbumsOnPage);
    // Needs every text already in m_objects, since each text's width is limited by the texts to
    // its right.
    FitTextsToTheirBoxes();
    std::string strStyle;
    // Without a background style the page keeps its texts and thumbnails but gets no background,
    // buttons or masks, and m_bParsed stays as it was.
    if (m_xml.GetElementAttribute("//background", "style", strStyle) != 0)
        return 0;
    BuildBackground();
    BuildButtons();
    AddTemplateMusic();

    m_bParsed = true;
    // One mask for each album slot, then slot m_nAlbumsOnPage for previous and the slot after it
    // for next; CreateButtonMaskImage ignores slots at or past kMaskSlots.
    for (int nSlot = 0; nSlot <= m_nAlbumsOnPage + 1; ++nSlot)
        CreateButtonMaskImage(nSlot);
    return 1;
}

void CDVDMenu::BuildTexts(int nPage, int)
{
    if (!m_pProject)
        return;
    const _DISKMENU_OPTIONS_DATA& options = m_pProject->GetOptionsData()->optDiskMenuData;
    // Each text needs both the template's visible flag and the matching option in the project.
    if (orbelle::ReadFlag(m_xml, "//main_title", "visible") && options.bVisibleMenuTitle) {
        auto pTitle = std::make_unique<CMenuTitleText>();
        pTitle->SetXMLParse(&m_xml);
        pTitle->SetBasePath(m_strBasePath);
        pTitle->Init("//main_title/text");
        // Project set afterwards: giving the title its own text must not mark the project changed.
        pTitle->SetText(m_pProject->GetProjectTitle());
        pTitle->SetDVDProject(m_pProject);
        // A font record the user or a template set wins over this template's look; otherwise the
        // template's look is saved into the project's title font.
        pTitle->ApplyOrStoreFont(m_pProject->GetTitleFont());
        Append(std::move(pTitle));
    }
    if (orbelle::ReadFlag(m_xml, "//page_title", "visible") && options.bVisiblePageIndex) {
        auto pPage = std::make_unique<CMenuText>();
        pPage->SetXMLParse(&m_xml);
        pPage->SetBasePath(m_strBasePath);
        pPage->Init("//page_title/text");
        // Gives "2/3" for the second of three pages.
        pPage->SetText(std::to_string(nPage + 1) + "/" + std::to_string(GetPageCount()));
        Append(std::move(pPage));
    }
}

// One thumbnail per album on the page, in slot order, each tagged with the album's number in the
// whole project.
void CDVDMenu::BuildThumbnails(int nPage, int nAlbums)
{
    if (!m_pProject || !orbelle::ReadFlag(m_xml, "//thumbnail", "visible") ||
        !m_pProject->GetOptionsData()->optDiskMenuData.bVisibleAlbumThumbnail)
        return;
    const CDVDAlbumArray& albums = m_pProject->GetDVDAlbumArray();
    for (int i = 0; i < nAlbums; ++i) {
        // Page 2 at 3 albums per page makes slot 1 album 7.
        const int nAlbum = nPage * m_nAlbumsPerPage + i;
        auto pThumbnail = std::make_unique<CMenuThumbnail>();
        pThumbnail->SetXMLParse(&m_xml);
        pThumbnail->SetBasePath(m_strBasePath);
        if (albums.IsValidIndex(nAlbum)) {
            const auto* pImages = dynamic_cast<const CDVDAlbumImage*>(albums.GetAt(nAlbum));
            const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(albums.GetAt(nAlbum));
            const CDVDImage* pCover = pImages ? pImages->Get_pAlbumImage() : nullptr;
            // The cover comes from an image album's cover photo with its rotation and background
            // colour, else from a movie album's picture file when that file exists, else an empty
            // path, which makes no photo thumbnail.
            if (pCover)
                pThumbnail->Init(i, m_strFolder, pCover->Get_strPathName(), pCover->Get_vbRotate(),
                                 pCover->Get_nRotateAngle(), pImages->Get_clrBackground());
            else if (pVideos && GetFileStatus(pVideos->Get_strAlbumImageFileName()))
                // The picture of its first clip.
                pThumbnail->Init(i, m_strFolder, pVideos->Get_strAlbumImageFileName(), false, 0, 0);
            else
                pThumbnail->Init(i, m_strFolder, "", false, 0, 0);
        }
        // A thumbnail whose album index is invalid is still appended, without Init.
        pThumbnail->SetIndex(nAlbum);
        Append(std::move(pThumbnail));
    }
}

void CDVDMenu::BuildSlotTexts(int nPage, int nAlbums)
{
    if (!m_pProject)
        return;
    const _DISKMENU_OPTIONS_DATA& options = m_pProject->GetOptionsData()->optDiskMenuData;
    const bool bIndex = orbelle::ReadFlag(m_xml, "//index_num", "visible") && options.bVisibleAlbumIndex;
    const bool bNames = orbelle::ReadFlag(m_xml, "//album_title", "visible") && options.bVisibleAlbumTitle;
    const CDVDAlbumArray& albums = m_pProject->GetDVDAlbumArray();
    for (int i = 0; i < nAlbums; ++i) {
        // Selects the template element of slot i, for example [@id="0"].
        const std::string strId = "[@id=\"" + std::to_string(i) + "\"]";
        if (bIndex) {
            auto pIndex = std::make_unique<CMenuText>();
            pIndex->SetXMLParse(&m_xml);
            pIndex->SetBasePath(m_strBasePath);
            pIndex->Init("//index_num/text" + strId);
            Append(std::move(pIndex));
        }
        const int nAlbum = nPage * m_nAlbumsPerPage + i;
        if (bNames && albums.IsValidIndex(nAlbum)) {
            CDVDAlbumBase* pAlbum = albums.GetAt(nAlbum);
            auto pName = std::make_unique<CMenuAlbumText>();
            pName->SetXMLParse(&m_xml);
            pName->SetBasePath(m_strBasePath);
            pName->Init("//album_title/text" + strId);
            // The album's stored font is applied before its name, and, as with the title, the
            // project is attached only after the album's own name is set.
            pName->ApplyOrStoreFont(pAlbum->GetAlbumMenuFont());
            pName->SetAlbumIndex(nAlbum);
            pName->SetText(pAlbum->Get_strAlbumName());
            pName->SetDVDProject(m_pProject);
            Append(std::move(pName));
        }
    }
}

// Limits each text's width so it stops 8 pixels before the nearest text that starts to its right
// on an overlapping line, or at kTitleSafeRight when there is none.
void CDVDMenu::FitTextsToTheirBoxes()
{
    constexpr int kGap = 8;
    std::vector<CMenuText*> texts;
    for (const auto& pObject : m_objects)
        if (auto* pText = dynamic_cast<CMenuText*>(pObject.get()))
            texts.push_back(pText);
    std::vector<CxRect> rects;
    for (CMenuText* pText : texts) {
        // The limit is cleared first so each rectangle is measured at the text's full width.
        pText->SetMaxWidth(0);
        rects.push_back(pText->GetTextRect());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        int nRight = kTitleSafeRight;
        for (size_t j = 0; j < texts.size(); ++j) {
            // The vertical spans must overlap; rectangles that only touch, one's bottom at the
            // other's top, are on different lines.
            const bool bSameLine = rects[j].top < rects[i].bottom && rects[i].top < rects[j].bottom;
            if (j != i && bSameLine && rects[j].left > rects[i].left)
                nRight = std::min(nRight, rects[j].left - kGap);
        }
        // A text at left 100 with a neighbour starting at 300 gets 300 - 8 - 100 = 192. The floor
        // of 1 keeps a text at or past the limit from getting 0, which would mean no limit.
        texts[i]->SetMaxWidth(std::max(1, nRight - rects[i].left));
    }
}

void CDVDMenu::BuildBackground()
{
    std::string strStyle;
    m_xml.GetElementAttribute("//background", "style", strStyle);
    static const std::vector<std::string> kNoImages;
    const std::vector<std::string>& images = m_pProject ? m_pProject->GetOrbelleBackgroundImages() : kNoImages;
    // Without a project 25 frames per second are assumed.
    const int nFps = m_pProject ? m_pProject->Get_nFramesPerSecond() : 25;
    const bool bGray = m_pProject && m_pProject->GetOptionsData()->optDiskMenuData.bGrayScale;

    // With project images the project's pictures win over the template's background; only the
    // effect style keeps its effect around them.
    if (strStyle == "image_with_effect" && !images.empty()) {
        auto pGroup = std::make_unique<CMenuBackgroundGroupImageWithEffect>(this);
        pGroup->SetGroupImages(images, nFps, bGray, m_nKeyIndex);
        for (CMenuObject* pObject :
             {static_cast<CMenuObject*>(pGroup.get()), static_cast<CMenuObject*>(&pGroup->GetEffect())}) {
            pObject->SetBasePath(m_strBasePath);
            pObject->SetXMLParse(&m_xml);
        }
        pGroup->GetEffect().SetBackgroundImageArray(&images);
        pGroup->Init();
        m_pBackground = std::move(pGroup);
        return;
    }
    if (!images.empty()) {
        // This group is given no base path, template or Init here.
        auto pGroup = std::make_unique<CMenuBackgroundGroupImage>(this);
        pGroup->SetGroupImages(images, nFps, bGray, m_nKeyIndex);
        m_pBackground = std::move(pGroup);
        return;
    }
    // Without project images the template's style alone picks the background, and any unknown
    // style falls back to a static image.
    if (strStyle == "image_with_effect")
        m_pBackground = std::make_unique<CMenuBackgroundWithEffect>(this);
    else if (strStyle == "avi")
        m_pBackground = std::make_unique<CMenuBackgroundAVI>(this);
    else
        m_pBackground = std::make_unique<CMenuBackgroundStaticImage>(this);
    m_pBackground->SetBasePath(m_strBasePath);
    m_pBackground->SetXMLParse(&m_xml);
    m_pBackground->Init();
}

void CDVDMenu::BuildButtons()
{
    // The previous button always has ID 0 and next ID 1, even when previous is absent, because the
    // ID counts both entries.
    const std::pair<int, const char*> buttons[] = {{m_bHasPrevious, "previous"}, {m_bHasNext, "next"}};
    int nID = 0;
    for (const auto& [bHas, pszName] : buttons) {
        if (bHas) {
            auto pButton = std::make_unique<CMenuButton>();
            pButton->SetBasePath(m_strBasePath);
            pButton->SetXMLParse(&m_xml);
            pButton->Init(pszName, m_strFolder);
            pButton->SetButtonID(nID);
            Append(std::move(pButton));
        }
        ++nID;
    }
}

void CDVDMenu::AddTemplateMusic()
{
    if (!m_pProject)
        return;
    std::vector<std::string>& music = m_pProject->GetOrbelleBackgroundMusic();
    std::string strName;
    // The template's music is used only when the project has no background music and the template
    // names a non-empty file.
    if (!music.empty() || m_xml.GetElementText("//background/music_src", strName) != 0 || strName.empty())
        return;
    m_strTemplateMusic = orbelle::TemplateFile(m_pProject->Get_strExeFilePath() + "/template", m_strFolder, strName);
    // The path goes into the project's own music list, so later rebuilds find the list non-empty
    // and do not add it again.
    music.push_back(m_strTemplateMusic);
}

void CDVDMenu::CleanMenuData()
{
    // The page counts and m_bParsed stay, so Draw still runs over the now empty lists.
    m_pBackground.reset();
    m_objects.clear();
    for (auto& pMask : m_masks)
        pMask.reset();
}

void CDVDMenu::Draw(CDrawDC* pDC, bool bAll)
{
    if (!m_bParsed || !pDC)
        return;
    // With bAll false only the text objects are drawn, with no background, over what the device
    // already holds.
    if (bAll && m_pBackground)
        m_pBackground->Draw(pDC);
    for (const auto& pObject : m_objects)
        if (bAll || dynamic_cast<CMenuText*>(pObject.get()))
            pObject->Draw(pDC);
}

void CDVDMenu::DrawFrame(CDrawDC* pDC, int nFrame, int)
{
    // Unlike Draw, does not check m_bParsed, and the background gets the frame number.
    if (m_pBackground)
        m_pBackground->Draw(pDC, nFrame);
    for (const auto& pObject : m_objects)
        pObject->Draw(pDC);
}

int CDVDMenu::GetTotalFrame()
{
    if (!m_pProject)
        return 0;
    const int nFps = m_pProject->Get_nFramesPerSecond();
    _DISKMENU_OPTIONS_DATA& options = m_pProject->GetOptionsData()->optDiskMenuData;
    // A fixed duration under 10 seconds is raised to 10 in the project's options themselves, and
    // any duration is capped at 600 seconds: 5 seconds at 25 fps give 250 frames, 900 seconds give
    // 15000.
    if (options.bFixedDuration) {
        if (options.dwDVDMenuDuration < kMinFixedSeconds)
            options.dwDVDMenuDuration = kMinFixedSeconds;
        const int nSeconds = int(std::min<uint32_t>(options.dwDVDMenuDuration, kMaxMenuSeconds));
        m_nTotalFrames = nSeconds * nFps;
    } else if (const auto& music = m_pProject->GetOrbelleBackgroundMusic(); !music.empty()) {
        // The music's total length, capped at 600 seconds, sets the length; a length of 0 frames
        // falls back to 30 frames.
        const int nSeconds = int(std::min<uint32_t>(GetStringArrayAudioDuration(music), kMaxMenuSeconds));
        m_nTotalFrames = nFps * nSeconds;
        if (m_nTotalFrames <= 0)
            m_nTotalFrames = 30;
    } else {
        // Without fixed duration or music the menu lasts 30 seconds.
        m_nTotalFrames = 30 * nFps;
    }
    return m_nTotalFrames;
}

int CDVDMenu::GetTotalDuration()
{
    const int nFps = m_pProject ? m_pProject->Get_nFramesPerSecond() : 0;
    // Whole seconds, truncated; 0 without a project or frame rate.
    return nFps > 0 ? GetTotalFrame() / nFps : 0;
}

void CDVDMenu::SetTVScreenSize(int nWidth, int nHeight, int bPAL)
{
    m_nTVWidth = nWidth;
    m_nTVHeight = nHeight;
    // GetFrameGeometry and the mask and subpicture pages take their size from these values.
    m_bPAL = bPAL;
}

void CDVDMenu::StopPlaying()
{
    // Only backgrounds with an effect have a flash effect to stop; any other background is left
    // alone.
    if (auto* pEffect = dynamic_cast<CMenuBackgroundWithEffect*>(m_pBackground.get()))
        pEffect->StopFlashEffect();
    else if (auto* pGroup = dynamic_cast<CMenuBackgroundGroupImageWithEffect*>(m_pBackground.get()))
        pGroup->GetEffect().StopFlashEffect();
}

void CDVDMenu::SetM2VParameters_AX(int bUseFFMpeg, int nSecond)
{
    m_bUseFFMpeg = bUseFFMpeg;
    m_nSecondEncoderValue = nSecond;
}

void CDVDMenu::SetYUVSize(int nWidth, int nHeight)
{
    m_nYUVWidth = nWidth;
    m_nYUVHeight = nHeight;
}
