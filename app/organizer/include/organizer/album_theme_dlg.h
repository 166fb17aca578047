// The theme page of a photo album's sheet: the themes shipped in the program's "theme" folder with a
// preview picture each, the chosen album's theme, and the album's title and credit pages. The preview
// area shows the largest 4:3 box of the area; playing the theme's movie into it joins with the movie
// player's view.
#pragma once

#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CAlbumTitleCreditPage;
class CDVDAlbumBase;
class QLabel;
class QListWidget;
struct _ALBUM_THEME;

// The themes read by the first theme page, kept for the whole run; emptied at exit. 1.
int FreeThemeList();

class CAlbumThemeDlg : public QWidget {
public:
    static constexpr unsigned kTitlePreviewMessage = 0x13A5;
    static constexpr unsigned kCreditPreviewMessage = 0x13A7;

    explicit CAlbumThemeDlg(QWidget* parent = nullptr);
    ~CAlbumThemeDlg() override;

    // The largest 4:3 box centred in an area of that size, in the area's coordinates.
    static QRect PreviewBox(int nWidth, int nHeight);

    // Reads "theme/*.xml" under the program folder (or the folder given) into the list.
    void LoadThemeList(const std::string& strFolder = {});
    void SelectAlbumTheme(int nIndex, CDVDAlbumBase* pAlbum);
    void OnThemeSelected();

    QListWidget* m_pThemes;
    QLabel* m_pCurrent;
    QWidget* m_pPreview;
    CAlbumTitleCreditPage* m_pTitlePage;
    CAlbumTitleCreditPage* m_pCreditPage;

protected:
    // Shown, the page follows the album selected in the album editor.
    void showEvent(QShowEvent* event) override;

private:
    void ShowCurrentTheme(const _ALBUM_THEME* pTheme);
    CDVDAlbumBase* CurrentAlbum() const;
};
