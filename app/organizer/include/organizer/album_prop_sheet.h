// The two sheets the album editor lays over one rectangle: a photo album's pages (photos, options,
// theme, preview) and a video album's (clips, preview). A sheet shows one page at a time; pages whose
// issue has not landed yet are empty hosts.
#pragma once

#include <QStackedWidget>

class CAlbumOptionsOneDlg;
class CAlbumPhotoDlg;
class CAlbumThemeDlg;
class CDVDAlbumMovie;
class CVideoClipsPage;

class CAlbumPropSheet : public QStackedWidget {
public:
    static constexpr int kPageCount = 4;
    explicit CAlbumPropSheet(QWidget* parent = nullptr);
    ~CAlbumPropSheet() override;

    // Page n modulo 4.
    void SelectPage(int n);
    CAlbumPhotoDlg* GetPhotoPage() const { return m_pPhotoPage; }
    CAlbumOptionsOneDlg* GetOptionsPage() const { return m_pOptionsPage; }
    CAlbumThemeDlg* GetThemePage() const { return m_pThemePage; }

protected:
    bool event(QEvent* event) override;

private:
    CAlbumPhotoDlg* m_pPhotoPage;
    CAlbumOptionsOneDlg* m_pOptionsPage;
    CAlbumThemeDlg* m_pThemePage;
};

class CVideoAlbumPropSheet : public QStackedWidget {
public:
    static constexpr int kPageCount = 2;
    explicit CVideoAlbumPropSheet(QWidget* parent = nullptr);
    ~CVideoAlbumPropSheet() override;

    // Page n modulo 2.
    void SelectPage(int n);
    // The album the pages show; the clips page is filled from it.
    void SetAlbum(CDVDAlbumMovie* pAlbum);
    CDVDAlbumMovie* GetAlbum() const { return m_pAlbum; }
    CVideoClipsPage* GetClipsPage() const { return m_pClipsPage; }

private:
    CDVDAlbumMovie* m_pAlbum = nullptr;
    CVideoClipsPage* m_pClipsPage;
};
