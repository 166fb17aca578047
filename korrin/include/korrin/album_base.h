// What photo and video albums share: the name, the dirty and encode-dirty flags, the encoded file's
// name, the menu font, the subtitle font, the theme with its title and credit settings, and the size
// total of the source files. The project owns its albums.
#pragma once

#include "korrin/album_records.h"
#include "korrin/album_theme.h"
#include "korrin/pointer_array.h"
#include "korrin/subtitle_font.h"

#include <cstdint>
#include <memory>
#include <string>

class CDVDImage;
class CDVDProject;
class CQRXXMLDocument;
class CXMLParse;

// What both kinds of album record of their encoded file when it is made: the file's last-write time
// and size, and the project's output settings it was made for.
struct AlbumEncodeSnapshot {
    bool operator==(const AlbumEncodeSnapshot&) const = default;

    uint32_t dwFileTimeLow = 0;
    uint32_t dwFileTimeHigh = 0;
    uint32_t dwFileSize = 0;
    int32_t nDiscFormat = -1;
    int32_t nTVCorrection = -1;
};

class CDVDAlbumBase {
public:
    virtual ~CDVDAlbumBase();
    CDVDAlbumBase(const CDVDAlbumBase&) = delete;
    CDVDAlbumBase& operator=(const CDVDAlbumBase&) = delete;

    // The album's "Album_Data" element at `nDepth` with "id" `nIndex`.
    virtual int SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex) = 0;
    // Fills a new album from the "Album_Data" element with "id" `nIndex`.
    virtual int ReadDataFromXMLFile(CXMLParse& reader, int nIndex) = 0;
    virtual int IsEncodeFileDirty() const { return m_bEncodeDirty; }
    virtual void ReCalcOrgFileSize() { m_ullFileSize = 0; }
    virtual int Get_bHaveSubtitle() const { return 0; }

    CDVDProject* GetProject() const { return m_pProject; }
    const std::string& Get_strAlbumName() const { return m_strAlbumName; }
    // A change (exact comparison) marks the album dirty and the project's menu for encoding.
    void Set_strAlbumName(const std::string& strName);

    int Get_bDirty() const { return m_bDirty; }
    int Get_bPureDirty() const { return m_bDirty; }
    // Setting it also sets the encode-dirty flag.
    void Put_bDirty(int bDirty);
    void Put_bPureDirty(int bDirty) { m_bDirty = bDirty ? 1 : 0; }
    int Get_bEncodeDirty() const { return m_bEncodeDirty; }
    void Put_bEncodeDirty(int bDirty);

    const std::string& Get_strAlbumEncodeFileName() const { return m_strEncodeFileName; }
    // The short name of the encoded file, made from the time when empty.
    const std::string& GetEncodeFileName();
    // Folder and short name (no extension), made again when the project's temporary folder changed.
    const std::string& Get_strEncodeFileAllName();
    int ResetEncodeFileName();
    // Size of the encoded ".mpg" file, 0 when it cannot be read.
    int64_t Get_llMpegSize();
    uint64_t Get_ullFileSize() const { return m_ullFileSize; }

    _OrbelleFont& GetAlbumMenuFont() { return m_menuFont; }
    // A different font marks only the dirty flag.
    void SetAlbumMenuFont(const _OrbelleFont& font);
    const CDVDSubtitleFont& GetDVDSubtitleFont() const { return m_subtitleFont; }
    CDVDSubtitleFont& GetDVDSubtitleFont() { return m_subtitleFont; }
    void SetDVDSubtitleFont(const CDVDSubtitleFont& font) { m_subtitleFont = font; }

    CAlbumEffect& GetAlbumEffect() { return m_albumEffect; }
    const CAlbumEffect& GetAlbumEffect() const { return m_albumEffect; }
    _ALBUM_THEME_TEXT& GetThemeTitle() { return *m_pTitle; }
    _ALBUM_THEME_TEXT& GetThemeAlbumText() { return *m_pAlbumText; }
    _ALBUM_THEME_TEXT& GetThemeCredit() { return *m_pCredit; }
    // Sets the theme and takes its durations, effect files and default states into the settings.
    void SetAlbumTheme(_ALBUM_THEME* pTheme);

    CDVDImage* Get_pActiveDVDImage() const { return m_pActiveImage; }
    void Set_pActiveDVDImage(CDVDImage* pImage) { m_pActiveImage = pImage; }
    int Get_bFirstTransActive() const { return m_pActiveImage ? m_bFirstTransActive : 0; }
    void Set_bFirstTransActive(int bActive) { m_bFirstTransActive = bActive; }
    int Get_bTitleActive() const { return m_bTitleActive; }
    void Set_bTitleActive(int bActive) { m_bTitleActive = bActive; }
    int Get_bCreditActive() const { return m_bCreditActive; }
    void Set_bCreditActive(int bActive) { m_bCreditActive = bActive; }
    uint32_t Get_dwUIData1() const { return m_dwUIData1; }
    void Set_dwUIData1(uint32_t dw) { m_dwUIData1 = dw; }
    uint32_t Get_dwUIData2() const { return m_dwUIData2; }
    void Set_dwUIData2(uint32_t dw) { m_dwUIData2 = dw; }

    bool IsImageAlbum() const;
    bool IsMovieAlbum() const;

protected:
    explicit CDVDAlbumBase(CDVDProject* pProject);
    // Copies what albums share; with `bEncodeInfo` also the encode-dirty flag and the file names.
    void Duplicate(const CDVDAlbumBase& source, bool bEncodeInfo);
    // Told every change of the encode-dirty flag made through Put_bEncodeDirty.
    virtual void Set_bEncodeDirty_Interval(int) {}
    // The encoded file's time and size and the project's output settings, now, into the snapshot.
    void RecordEncodedFile(AlbumEncodeSnapshot& snapshot);
    // The project's output settings are still the snapshot's and the encoded file is there with the
    // time and size it recorded.
    bool EncodedFileMatches(const AlbumEncodeSnapshot& snapshot) const;

    // The theme settings' fields of the "Theme_Title" and "Theme_Credit" elements.
    static void WriteThemeText(CQRXXMLDocument& document, int nDepth, const char* szName,
                               const _ALBUM_THEME_TEXT& text);
    static void ReadThemeText(CXMLParse& reader, const std::string& strPath, _ALBUM_THEME_TEXT& text);

    CDVDProject* const m_pProject;
    std::string m_strAlbumName;
    int m_bDirty = 0;
    int m_bEncodeDirty = 1;
    std::string m_strEncodeFileName;
    std::string m_strEncodeFileAllName;
    _OrbelleFont m_menuFont;
    uint64_t m_ullFileSize = 0;

private:
    CAlbumEffect m_albumEffect;
    std::unique_ptr<_ALBUM_THEME_TEXT> m_pTitle;
    std::unique_ptr<_ALBUM_THEME_TEXT> m_pAlbumText;
    std::unique_ptr<_ALBUM_THEME_TEXT> m_pCredit;
    CDVDSubtitleFont m_subtitleFont;
    CDVDImage* m_pActiveImage = nullptr;
    int m_bFirstTransActive = 0;
    int m_bTitleActive = 0;
    int m_bCreditActive = 0;
    uint32_t m_dwUIData1 = 0;
    uint32_t m_dwUIData2 = 0;
};

using CDVDAlbumArray = CPointerArray<CDVDAlbumBase>;
