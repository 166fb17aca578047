// The highlight subpictures of a DVD menu page: the template palette, the three palette pictures of
// the buttons at rest, selected and activated, the spumux control file, and one mask per button.
#include "orbelle/dvd_menu.h"

#include "menu_util.h"

#include "core/log.h"
#include "core/nocase.h"
#include "core/unique_fd.h"
#include "cximage/ximage.h"
#include "korrin/album_base.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Caps the template palette; the mask adds one entry of black in front of it.
constexpr int kMaxPaletteColours = 4;

// The folder path ends up inside double-quoted attributes of the control file, so the five XML
// special characters are replaced: "a&b" becomes "a&amp;b".
std::string EscapeXml(const std::string& strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    for (const char c : strText) {
        switch (c) {
        case '&': strOut += "&amp;"; break;
        case '"': strOut += "&quot;"; break;
        case '\'': strOut += "&apos;"; break;
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        default: strOut += c;
        }
    }
    return strOut;
}

// Like the page names of the encoder, with the 1-based page number, joined to the folder.
std::string PageFile(const std::string& strFolder, const char* pszPattern, int nPage)
{
    char szName[64];
    std::snprintf(szName, sizeof szName, pszPattern, nPage + 1);
    return strFolder + "/" + szName;
}

} // namespace

int CDVDMenu::LoadPalette()
{
    int nCount = 0;
    if (m_xml.GetElementAttribute("//palette", "count", nCount) != 0)
        nCount = 0;
    // A missing count gives 0 colours, and more than four are cut to four; the call always returns
    // 1.
    m_nPaletteCount = std::clamp(nCount, 0, kMaxPaletteColours);
    uint32_t clrValue = 0;
    for (int i = 0; i < m_nPaletteCount; ++i) {
        // A missing value repeats the entry before it.
        m_xml.GetElementAttributeColor("//palette/color[@id=\"" + std::to_string(i) + "\"]", "value", clrValue);
        m_palette[size_t(i)] = CxImage::RGBtoRGBQUAD(clrValue);
    }
    return 1;
}

CMenuFrameGeometry CDVDMenu::GetFrameGeometry() const
{
    bool bCrop = false;
    int nPercent = 0;
    // Cropping applies only while m_nStatus is 1, the status the encode routines set; otherwise
    // the template is mapped uncropped.
    if (m_pProject && m_nStatus == 1) {
        const _TV_OPTIONS_DATA& tv = m_pProject->GetOptionsData()->optTVData;
        bCrop = tv.bCropEnable != 0;
        nPercent = tv.nCropPercent;
    }
    return CMenuFrameGeometry::Make(m_nTVWidth, m_nTVHeight, bCrop, nPercent);
}

bool CDVDMenu::AlbumPictureCondition()
{
    std::string strVisible;
    m_xml.GetElementAttribute("//thumbnail", "visible", strVisible);
    strVisible = FoldCase(strVisible);
    const bool bOption = m_pProject && m_pProject->GetOptionsData()->optDiskMenuData.bVisibleAlbumThumbnail;
    // Case is ignored. Album pictures are drawn when the template hides thumbnails, or shows them
    // and the project option is on; a missing attribute gives false.
    return (strVisible == "true" && bOption) || strVisible == "false";
}

std::string CDVDMenu::SubpictureElement(int nSlot, int nAlbums) const
{
    // Slots below the album count are album buttons, slot nAlbums is previous and any slot above
    // it next.
    if (nSlot < nAlbums)
        return "//subpicture/data[@id=\"" + std::to_string(nSlot) + "\"]";
    return nSlot == nAlbums ? "//subpicture/data[@id=\"previous\"]" : "//subpicture/data[@id=\"next\"]";
}

bool CDVDMenu::HasSlotButton(int nSlot, int nAlbums) const
{
    // With 3 albums, slot 3 exists only with a previous page and slot 4 only with a next one.
    return nSlot < nAlbums || (nSlot == nAlbums ? m_bHasPrevious : m_bHasNext);
}

// The album whose menu font places an "autoalign" album button; null for other buttons.
static _OrbelleFont* AlignedFont(CXMLParse& xml, CDVDProject* pProject, const std::string& strElement, int nAlbum)
{
    std::string strAlign;
    xml.GetElementAttribute(strElement, "autoalign", strAlign);
    // Only an "autoalign" of album_title, in any case, and a font record marked initialised move
    // the button.
    if (!pProject || !EqualNoCase(strAlign, "album_title"))
        return nullptr;
    const CDVDAlbumArray& albums = pProject->GetDVDAlbumArray();
    if (!albums.IsValidIndex(nAlbum))
        return nullptr;
    _OrbelleFont& font = albums.GetAt(nAlbum)->GetAlbumMenuFont();
    return font.bInitialized ? &font : nullptr;
}

void CDVDMenu::DrawSubpicture(CxImage& page, const std::string& strElement, const std::string& strAttribute, int nSlot,
                              const CMenuFrameGeometry& geometry)
{
    std::string strName;
    // A missing or empty attribute, or a picture that does not load, draws nothing.
    if (m_xml.GetElementAttribute(strElement, strAttribute, strName) != 0 || strName.empty())
        return;
    CxImage picture;
    if (!picture.Load(orbelle::TemplateFile(m_strBasePath, m_strFolder, strName).c_str()))
        return;
    int x = 0, y = 0;
    m_xml.GetElementAttribute(strElement, "x0", x);
    m_xml.GetElementAttribute(strElement, "y0", y);
    if (nSlot < m_nAlbumsOnPage)
        if (const _OrbelleFont* pFont =
                AlignedFont(m_xml, m_pProject, strElement, m_nAlbumsPerPage * m_nCurrentPage + nSlot)) {
            // The picture sits 5 pixels left of the album title: a title at 200 with a 40 pixel
            // picture gives x = 155, in template coordinates.
            x = pFont->x0 - int(picture.GetWidth()) - 5;
            y = pFont->y0;
        }
    const int cx = geometry.Width(int(picture.GetWidth()));
    const int cy = geometry.Height(int(picture.GetHeight()));
    CxImage scaled;
    // A picture that scales to zero width or height is skipped.
    if (cx <= 0 || cy <= 0 || !picture.Resample(cx, cy, CXIMAGE_RESAMPLE_BICUBIC, &scaled))
        return;
    const int X = geometry.X(x), Y = geometry.Y(y);
    // Every pixel of the scaled picture is copied, so it replaces whatever was beneath it on the
    // page.
    for (int row = 0; row < cy; ++row)
        for (int col = 0; col < cx; ++col)
            page.SetPixelColor(X + col, Y + row, scaled.GetPixelColor(col, row));
}

// The subpicture pictures are drawn at 24 bits on palette entry 0 and then mapped to the template's
// colours only: spumux takes at most four colours, and a colour outside the palette would be one more.
static bool StartPage(CxImage& page, int w, int h, const RGBQUAD& clrClear)
{
    if (!page.Create(uint32_t(w), uint32_t(h), 24))
        return false;
    for (int row = 0; row < h; ++row) {
        uint8_t* p = page.GetBits(uint32_t(row));
        // 24-bit rows are stored blue, green, red.
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = clrClear.rgbBlue;
            p[1] = clrClear.rgbGreen;
            p[2] = clrClear.rgbRed;
        }
    }
    return true;
}

static bool FinishPage(CxImage& page, const RGBQUAD* pPalette, int nColours)
{
    // Fails with no colours; otherwise palette entry 0, the colour the page was cleared with,
    // becomes transparent.
    if (nColours <= 0 || !page.DecreaseBpp(4, pPalette, uint32_t(nColours)))
        return false;
    page.SetTransIndex(0);
    return true;
}

CxImage* CDVDMenu::CreateButtonMaskImage(int nSlot)
{
    if (nSlot < 0 || nSlot >= kMaskSlots)
        return nullptr;
    // The palette is reloaded each time, so a mask follows the current template.
    LoadPalette();
    auto pMask = std::make_unique<CxImage>();
    const CMenuFrameGeometry geometry = GetFrameGeometry();
    const int nAlbums = AlbumsOnPage(m_nCurrentPage);
    // The mask shows where the button lies, whatever the palette: black around it.
    if (!StartPage(*pMask, m_nTVWidth, m_nTVHeight, RGBQUAD{}))
        return nullptr;
    // Album slots get their picture only under AlbumPictureCondition; previous and next slots
    // always get theirs.
    if (nSlot >= nAlbums || AlbumPictureCondition())
        if (nSlot <= nAlbums + 1)
            DrawSubpicture(*pMask, SubpictureElement(nSlot, nAlbums), "img_selected", nSlot, geometry);
    // Black comes first, then the template colours: 3 template colours give a mask of 4.
    RGBQUAD palette[kMaxPaletteColours + 1] = {RGBQUAD{}};
    std::copy_n(m_palette.begin(), m_nPaletteCount, palette + 1);
    if (!FinishPage(*pMask, palette, m_nPaletteCount + 1))
        pMask->SetTransIndex(-1);
    m_masks[size_t(nSlot)] = std::move(pMask);
    return m_masks[size_t(nSlot)].get();
}

CxImage* CDVDMenu::GetButtonMaskImage(int nSlot) const
{
    return nSlot >= 0 && nSlot < kMaskSlots ? m_masks[size_t(nSlot)].get() : nullptr;
}

CxBitmap CDVDMenu::GetButtonMaskBitmap(int nSlot) const
{
    const CxImage* pMask = GetButtonMaskImage(nSlot);
    return pMask ? pMask->GetBitmap() : CxBitmap{};
}

int CDVDMenu::CreateSubpictureImage(const std::string& strPath, const std::string& strAttribute, int nAlbums)
{
    // LoadPalette must have found at least one colour first.
    if (m_nPaletteCount <= 0)
        return 0;
    const CMenuFrameGeometry geometry = GetFrameGeometry();
    CxImage page;
    // The page is cleared to palette entry 0, which FinishPage makes transparent.
    if (!StartPage(page, m_nTVWidth, m_nTVHeight, m_palette[0]))
        return 0;
    if (nAlbums > 0 && AlbumPictureCondition())
        for (int i = 0; i < nAlbums; ++i)
            DrawSubpicture(page, SubpictureElement(i, nAlbums), strAttribute, i, geometry);
    // Previous and next are drawn only when the page has them.
    for (int nSlot : {nAlbums, nAlbums + 1})
        if (HasSlotButton(nSlot, nAlbums))
            DrawSubpicture(page, SubpictureElement(nSlot, nAlbums), strAttribute, nSlot, geometry);
    if (!FinishPage(page, m_palette.data(), m_nPaletteCount))
        return 0;
    if (!page.Save(strPath.c_str(), CXIMAGE_FORMAT_PNG)) {
        TheLog().WriteError("Save subpicture %s error: %s", strPath.c_str(), page.GetLastError());
        return 0;
    }
    return 1;
}

// Writes the spumux control file naming the three pictures CreateSubpictureFiles saves. Buttons
// are numbered only over the slots that exist, so k counts existing buttons and
// MakeSubpictureButton derives the neighbours from that order.
int CDVDMenu::CreateSubpictureXML(const std::string& strFolder, int nAlbums, int nPage)
{
    const std::string strEscaped = EscapeXml(strFolder);
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%02d", nPage + 1);
    std::string strText = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<subpictures>\n\t<stream>\n\t\t<spu\n";
    strText += "\t\t\timage=\"" + strEscaped + "/temp_normal_" + szNumber + ".png\"\n";
    strText += "\t\t\tselect=\"" + strEscaped + "/temp_selected_" + szNumber + ".png\"\n";
    strText += "\t\t\thighlight=\"" + strEscaped + "/temp_highlight_" + szNumber + ".png\"\n";
    strText += "\t\t\tstart=\"00:00:00.00\" force=\"yes\">\n";

    std::vector<int> slots;
    for (int i = 0; i < nAlbums + 2; ++i)
        if (HasSlotButton(i, nAlbums))
            slots.push_back(i);
    const CMenuFrameGeometry geometry = GetFrameGeometry();
    const bool bPAL = m_pProject && m_pProject->GetOptionsData()->optTVData.bPAL;
    int x = 0, y = 0, cx = 0, cy = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        const int nSlot = slots[k];
        const std::string strElement = SubpictureElement(nSlot, nAlbums);
        // A missing value keeps the previous button's.
        m_xml.GetElementAttribute(strElement, "btn_x0", x);
        m_xml.GetElementAttribute(strElement, "btn_y0", y);
        m_xml.GetElementAttribute(strElement, "btn_width", cx);
        m_xml.GetElementAttribute(strElement, "btn_height", cy);
        if (nSlot < nAlbums)
            if (const _OrbelleFont* pFont =
                    AlignedFont(m_xml, m_pProject, strElement, m_nAlbumsPerPage * nPage + nSlot)) {
                // An aligned album button starts 40 pixels left of its title and takes the title's
                // width and height.
                x = pFont->x0 - 40;
                y = pFont->y0;
                cx = pFont->nWidth;
                cy = pFont->nHeight;
            }
        const CSubpictureButton b = MakeSubpictureButton(int(k), int(slots.size()), geometry.X(x), geometry.Y(y),
                                                         geometry.Width(cx), geometry.Height(cy), bPAL);
        char szLine[256];
        std::snprintf(szLine, sizeof szLine,
                      "\t\t\t<button name=\"%d\" x0=\"%d\" y0=\"%d\" x1=\"%d\" y1=\"%d\" up=\"%d\" down=\"%d\" "
                      "left=\"%d\" right=\"%d\"/>\n",
                      b.name, b.x0, b.y0, b.x1, b.y1, b.up, b.down, b.left, b.right);
        strText += szLine;
    }
    strText += "\t\t</spu>\n\t</stream>\n</subpictures>\n";

    const std::string strPath = PageFile(strFolder, "temp_menu_%02d.xml", nPage);
    // O_TRUNC replaces an older file, and O_NOFOLLOW refuses a symbolic link at the path.
    UniqueFd owner(::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    const int fd = owner.Get();
    if (fd < 0) {
        TheLog().WriteFormat("Create subpicture compile script file %s error: handle=%x dwLastCode=0x%x",
                             strPath.c_str(), fd, errno);
        return 0;
    }
    const ssize_t nWritten = ::write(fd, strText.data(), strText.size());
    // errno is saved before the descriptor is closed, since closing can change it.
    const int nError = errno;
    owner.Reset();
    if (nWritten < 0) {
        TheLog().WriteError("Write subpicture compile file %s error: handle=%x dwLastCode=0x%x, dwWriteBytes=%zu "
                            "dwWritenBytes=%zd",
                            strPath.c_str(), fd, nError, strText.size(), nWritten);
        return 0;
    }
    // A short write counts as failure; the rest is not retried.
    if (size_t(nWritten) < strText.size()) {
        TheLog().WriteError("Write ubpicture compile file %s file deny: handle=%x dwLastCode=0x%x, dwWriteBytes=%zu "
                            "dwWritenBytes=%zd",
                            strPath.c_str(), fd, nError, strText.size(), nWritten);
        return 0;
    }
    return 1;
}

int CDVDMenu::CreateSubpictureFiles(const std::string& strFolder, int nPage)
{
    LoadPalette();
    const int nAlbums = AlbumsOnPage(nPage);
    // The three pictures are made in order and the first failure skips the rest; the control file
    // is written only after all three are saved.
    const bool bPictures =
        CreateSubpictureImage(PageFile(strFolder, "temp_normal_%02d.png", nPage), "img_normal", nAlbums) &&
        CreateSubpictureImage(PageFile(strFolder, "temp_selected_%02d.png", nPage), "img_selected", nAlbums) &&
        CreateSubpictureImage(PageFile(strFolder, "temp_highlight_%02d.png", nPage), "img_highlight", nAlbums);
    return bPictures && CreateSubpictureXML(strFolder, nAlbums, nPage) ? 1 : 0;
}
