// The two sheets the album editor lays over one rectangle: a photo album's pages (photos, options,
// theme, preview) and a video album's (clips, preview). A sheet shows one page at a time.
#pragma once

#include <QStackedWidget>

class CAlbumOptionsOneDlg;
class CAlbumPhotoDlg;
class CAlbumPreviewContainer;
class CAlbumThemeDlg;
class CDVDAlbumMovie;
class CMinorSkin;
class CVideoAlbumPreviewContainer;
class CVideoClipsPage;

class CAlbumPropSheet : public QStackedWidget {
public:
    static constexpr int kPageCount = 4;
    // The skin gives the preview page its bars; without it (tests) the page has none.
    explicit CAlbumPropSheet(QWidget* parent = nullptr, CMinorSkin* pMinorSkin = nullptr);
    ~CAlbumPropSheet() override;

    // Page n modulo 4.
    void SelectPage(int n);
    CAlbumPhotoDlg* GetPhotoPage() const { return m_pPhotoPage; }
    CAlbumOptionsOneDlg* GetOptionsPage() const { return m_pOptionsPage; }
    CAlbumThemeDlg* GetThemePage() const { return m_pThemePage; }
    CAlbumPreviewContainer* GetPreviewPage() const { return m_pPreviewPage; }

protected:
    bool event(QEvent* event) override;

private:
    CAlbumPhotoDlg* m_pPhotoPage;
    CAlbumOptionsOneDlg* m_pOptionsPage;
    CAlbumThemeDlg* m_pThemePage;
    CAlbumPreviewContainer* m_pPreviewPage;
};

class CVideoAlbumPropSheet : public QStackedWidget {
public:
    static constexpr int kPageCount = 2;
    // The skin gives the clips page and the preview page their bars; without it (tests) they have none.
    explicit CVideoAlbumPropSheet(QWidget* parent = nullptr, CMinorSkin* pMinorSkin = nullptr);
    ~CVideoAlbumPropSheet() override;

    // Page n modulo 2.
    void SelectPage(int n);
    // The album the pages show. Another album stops the preview and refills the clips page; the album
    // already shown changes nothing.
    void SetAlbum(CDVDAlbumMovie* pAlbum);
    CDVDAlbumMovie* GetAlbum() const { return m_pAlbum; }
    CVideoClipsPage* GetClipsPage() const { return m_pClipsPage; }
    CVideoAlbumPreviewContainer* GetPreviewPage() const { return m_pPreviewPage; }

private:
    CDVDAlbumMovie* m_pAlbum = nullptr;
    CVideoClipsPage* m_pClipsPage;
    CVideoAlbumPreviewContainer* m_pPreviewPage;
};
