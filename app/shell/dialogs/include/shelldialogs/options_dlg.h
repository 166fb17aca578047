// "&Options...": a category list on the left ("General", "Album Default") and the chosen page under a
// caption bar on the right. OK stores both pages; Cancel stores nothing (a folder chosen with "..."
// has already moved the project, though).
#pragma once

#include <QDialog>
#include <QImage>
#include <QListWidget>

class CAlbumDefaultsPage;
class CMinorSkin;
class CTempFolderPage;
class QStackedLayout;

// The categories: 60-pixel items on a light background, each with its icon over its name and, when
// selected, the selection picture behind them. The pictures come from "images" in the program folder.
class COptionsCategoryList : public QListWidget {
public:
    static constexpr int kItemHeight = 60;
    static constexpr uint32_t kBackground = 0xF1FAFF; // 0x00BBGGRR

    explicit COptionsCategoryList(QWidget* pParent = nullptr);
    // "images/opt_listbox_select.bmp" and "images/opt_images_list_normal.bmp" under the folder.
    void LoadPictures(const std::string& strProgramFolder);
    // Appends an item whose icon is icon nIcon of the strip.
    void AddCategory(const QString& text, int nIcon);

    const QImage& GetSelectionPicture() const { return m_selection; }
    // Icon n of the strip (square, as tall as the strip), magenta made transparent; null beyond it.
    QImage GetIcon(int n) const;

private:
    QImage m_selection;
    QImage m_icons;
};

// The page's caption: a light blue to white gradient with a shadowed white text.
class CCaptionStatic : public QWidget {
public:
    explicit CCaptionStatic(QWidget* pParent = nullptr);
    void SetText(const QString& text);
    const QString& GetText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

class COptionsDlg : public QDialog {
public:
    static constexpr int IDD = 353;
    static constexpr int IDC_CATEGORIES = 1190;
    static constexpr int IDC_CAPTION = 1215;
    static constexpr int IDC_PAGE_AREA = 1216;

    // The skin gives the transition subset dialog its hint picture (none without one).
    explicit COptionsDlg(QWidget* pParent = nullptr, CMinorSkin* pSkin = nullptr);

    // Shows category n modulo 3 (0 General, 1 Album Default).
    void ShowCategory(int n);
    // OK: the General page, then the Album Default page, then the dialog closes.
    void accept() override;

    // After OK: the project took new options (its pages need refreshing, message 2047 (0, 0)) and the TV
    // aspect correction changed (the previews need message 2260).
    bool ProjectOptionsChanged() const { return m_bProjectChanged; }
    bool CorrectionChanged() const;

    CTempFolderPage* GetGeneralPage() const { return m_pGeneral; }
    CAlbumDefaultsPage* GetAlbumDefaultsPage() const { return m_pAlbumDefaults; }

private:
    COptionsCategoryList* m_pCategories;
    CCaptionStatic* m_pCaption;
    CTempFolderPage* m_pGeneral;
    CAlbumDefaultsPage* m_pAlbumDefaults;
    QStackedLayout* m_pPages;
    bool m_bProjectChanged = false;
};
