// The disc menu of a project: it loads a menu template, divides the project's albums into pages of
// the template's size, builds and draws one page at a time, computes the menu's running time, makes
// the highlight subpictures and encodes every page for DVD, VCD or SVCD.
//
// One thread uses a menu at a time: the GUI thread for views and previews, a job's worker thread for
// encoding (while its frame feeder thread draws and the worker only waits).
#pragma once

#include "orbelle/menu_geometry.h"

#include "core/event.h"
#include "core/messages.h"
#include "cximage/dib.h"
#include "xml/xml_parse.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CDrawDC;
class CDVDProject;
class CMenuBackground;
class CMenuObject;
class CxImage;

// Posted to the notify window while encoding: wParam 0 music starts, 1 music ended, 3 + page index the
// page's video starts, 2 all pages done.
constexpr UINT WM_DVDMENU_ENCODE_PROGRESS = 1734;
// Posted when neither multiplexer build produced a page's stream; the run stops.
constexpr UINT WM_DVDMENU_MULTIPLEX_FAILED = 1735;

class CDVDMenu {
public:
    static constexpr int kFrameWidth = 768;
    static constexpr int kFrameHeight = 576;
    // The right edge of the title-safe area, the inner 80 % of the frame: a television may hide what
    // lies beyond it.
    static constexpr int kTitleSafeRight = kFrameWidth - kFrameWidth / 10;
    // Album buttons plus previous and next fill at most this many mask slots.
    static constexpr int kMaskSlots = 100;
    static constexpr int kMaxAlbumsPerPage = kMaskSlots - 2;

    CDVDMenu();
    virtual ~CDVDMenu();
    CDVDMenu(const CDVDMenu&) = delete;
    CDVDMenu& operator=(const CDVDMenu&) = delete;

    // --- Template and project ---
    // Loads the template and reads its page size; 1 when both worked.
    int Initialize(const std::string& strPath);
    int SetTemplateXMLFile(const std::string& strPath);
    // A new template: page 0 of it is built.
    void ChangeTemplate(const std::string& strPath);
    void SetBasePath(const std::string& strFolder);
    const std::string& GetBasePath() const { return m_strBasePath; }
    const std::string& GetXMLFile() const { return m_strXMLFile; }
    void SetProject(CDVDProject* pProject) { m_pProject = pProject; }
    CDVDProject* GetDVDProject() const { return m_pProject; }
    CXMLParse& GetXMLParse() { return m_xml; }

    // --- Pages ---
    // "//menu" "count" read again, limited to what the masks hold; 0 when missing.
    int GetMaxAlbumCountPerPage();
    int GetPageCount() const;
    void SetCurrentPage(int nPage);
    void ParsePage(int nPage);
    int GetCurrentPage() const { return m_nCurrentPage; }
    void GetCurrentPageData(int& nAlbums, int& bPrevious, int& bNext) const;
    // Builds page p; 0 when the template lacks its folder, page size or background style.
    int ParseMenu(int nPage);
    void CleanMenuData();
    const std::vector<std::unique_ptr<CMenuObject>>& GetObjectPtrList() const { return m_objects; }
    CMenuBackground* GetBackground() const { return m_pBackground.get(); }
    void SetButtonVisible(bool bPrevious, bool bNext);
    void SetGroupImageKeyIndex(int nIndex);
    bool IsParsed() const { return m_bParsed; }
    const std::string& GetTemplateMusicPath() const { return m_strTemplateMusic; }

    // --- Drawing and time ---
    // The key picture and every object; with bAll false only the texts.
    void Draw(CDrawDC* pDC, bool bAll);
    void DrawFrame(CDrawDC* pDC, int nFrame, int nUnused = 0);
    int GetTotalFrame();
    int GetTotalDuration();
    void SetTVScreenSize(int nWidth, int nHeight, int bPAL);
    int GetTVWidth() const { return m_nTVWidth; }
    int GetTVHeight() const { return m_nTVHeight; }
    int IsPAL() const { return m_bPAL; }
    void SetStatus(int nStatus) { m_nStatus = nStatus; }
    int GetStatus() const { return m_nStatus; }
    void StopPlaying();
    int ProjectDataChanged() { return 1; }

    // --- Highlight subpictures ---
    int LoadPalette();
    const std::array<RGBQUAD, 16>& GetPalette() const { return m_palette; }
    int GetPaletteCount() const { return m_nPaletteCount; }
    // The TV-frame geometry of the page (cropping only while encoding).
    CMenuFrameGeometry GetFrameGeometry() const;
    CxImage* CreateButtonMaskImage(int nSlot);
    CxImage* GetButtonMaskImage(int nSlot) const;
    CxBitmap GetButtonMaskBitmap(int nSlot) const;
    // One of the three pictures of the page into a 4-bit palette PNG; 1 when it was written.
    int CreateSubpictureImage(const std::string& strPath, const std::string& strAttribute, int nAlbums);
    // The spumux control file of page p; 1 when it was written.
    int CreateSubpictureXML(const std::string& strFolder, int nAlbums, int nPage);
    int CreateSubpictureFiles(const std::string& strFolder, int nPage);

    // --- Encoding ---
    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    // The caller's manual-reset cancel event.
    void SetEventHandle(CEvent* pCancel) { m_pCancel = pCancel; }
    void SetM2VParameters_AX(int bUseFFMpeg, int nSecond);
    void SetYUVSize(int nWidth, int nHeight);
    void SetOutputHandle(int hOutput) { m_hOutput = hOutput; }
    // Waits until no encoding is under way.
    void WaitForDVDMenuFinished();
    int EncodeAllPages();
    int EncodeAllPages_VCD();
    int EncodeAllPages_SVCD();
    int EncodeBackgroundMusic_DVD(const std::string& strFolder);
    int EncodeBackgroundMusic(const std::string& strFolder);
    int Encode(const std::string& strFolder, const std::string& strName, int nPage, int bUseFFMpeg);
    int Encode_VCD(const std::string& strFolder, const std::string& strName, int nPage);
    int Encode_SVCD(const std::string& strFolder, const std::string& strName, int nPage);
    int EncodeVCDMenu(int bHigh, int nPage);
    int EncodeSVCDMenu(int nPage);
    // After the pages' encoding failed: how the tool that failed ended, in its words
    // (CCmdEncoder::DescribeEnd), or empty when no tool failed.
    const std::string& GetLastToolEnd() const { return m_strToolEnd; }

private:
    enum EncodeEvent { kMusicDecoded, kMusicEncoded, kFramesWritten, kVideoEncoded, kEventCount };
    enum class MenuDisc { DVD, VCD, SVCD };

    int AlbumsOnPage(int nPage) const;
    void BuildTexts(int nPage, int nAlbums);
    void BuildThumbnails(int nPage, int nAlbums);
    void BuildSlotTexts(int nPage, int nAlbums);
    // Gives each text its box: up to the next text that starts to its right on the same line, less a
    // gap, or to the right edge of the title-safe area.
    void FitTextsToTheirBoxes();
    void BuildBackground();
    void BuildButtons();
    void AddTemplateMusic();
    template <class T>
    T* Append(std::unique_ptr<T> pObject);

    bool AlbumPictureCondition();
    // Draws the picture named by the attribute of a button's subpicture element into the 24-bit page.
    void DrawSubpicture(CxImage& page, const std::string& strElement, const std::string& strAttribute, int nSlot,
                        const CMenuFrameGeometry& geometry);
    std::string SubpictureElement(int nSlot, int nAlbums) const;
    bool HasSlotButton(int nSlot, int nAlbums) const;

    int EncodeAll(MenuDisc disc);
    int EncodeMusic(const std::string& strFolder, MenuDisc disc);
    // Streams the page's frames (one still with bStill) through the MPEG encoder into strOutput.
    int EncodeVideo(const std::string& strOutput, int nFormat, bool bStill, int bSmallStill, int bUseFFMpeg);
    // Writes the frames through fd, a write descriptor onto the encoder's pipe, and closes it.
    void FeedFrames(int fd, bool bStill, int bSmallStill);
    CEvent* Cancel() { return m_pCancel ? m_pCancel : &m_ownCancel; }
    bool IsCancelled() { return Cancel()->IsSet(); }
    void SetAllEvents();
    bool DeleteTemplateFiles() const;
    std::string TempFolder() const;
    // The silent music multiplexed when the page's own music is missing or empty.
    std::string DefaultMusic(MenuDisc disc) const;
    CEvent& Event(EncodeEvent e) { return *m_events[e]; }

    int m_nTVWidth = kFrameWidth;
    int m_nTVHeight = kFrameHeight;
    int m_bPAL = 0;
    CDVDProject* m_pProject = nullptr;

    std::string m_strXMLFile;
    std::string m_strBasePath;
    std::string m_strFolder;
    int m_nAlbumsPerPage = 0;
    CXMLParse m_xml;

    int m_nCurrentPage = 0;
    int m_nAlbumsOnPage = 0;
    int m_bHasPrevious = 0;
    int m_bHasNext = 0;
    bool m_bParsed = false;
    std::unique_ptr<CMenuBackground> m_pBackground;
    std::vector<std::unique_ptr<CMenuObject>> m_objects;
    bool m_bShowPrevious = true;
    bool m_bShowNext = true;
    int m_nTotalFrames = 0;
    int m_nKeyIndex = 0;
    std::string m_strTemplateMusic;
    int m_nStatus = 0;

    std::array<RGBQUAD, 16> m_palette{};
    int m_nPaletteCount = 0;
    std::array<std::unique_ptr<CxImage>, kMaskSlots> m_masks;

    HWND m_hNotifyWnd = 0;
    CEvent* m_pCancel = nullptr;
    CEvent m_ownCancel; // stands in when the caller gave none
    std::array<std::unique_ptr<CEvent>, kEventCount> m_events;
    int m_bUseFFMpeg = 1;
    int m_nSecondEncoderValue = 1;
    int m_nYUVWidth = 720;
    int m_nYUVHeight = 480;
    int m_hOutput = -1;
    std::string m_strToolEnd;
};
