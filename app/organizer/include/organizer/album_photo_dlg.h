// The photo page of a photo album's sheet: the album's slides in a list with thumbnails, the edit bar
// above it. The album editor does what changes the album and calls back to refill the list.
#pragma once

#include "korrin/image_load_manager.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CAlbumEditorDlg;
class CDVDAlbumImage;
class CDVDImage;
class CMainSkin;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CAlbumPhotoDlg : public QWidget {
public:
    enum Column { kNumber, kName, kSize, kDate, kDimensions, kPath, kColumnCount };
    static constexpr int kThumbWidth = 104;
    static constexpr int kThumbHeight = 78;

    explicit CAlbumPhotoDlg(CMainSkin* pSkin = nullptr, QWidget* parent = nullptr);
    ~CAlbumPhotoDlg() override;

    void SetAlbum(CDVDAlbumImage* pAlbum);
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    void FillPhotoList(CDVDAlbumImage* pAlbum, int bFlag);
    void FillPhotoListOfAlbum(int nIndex, int bFlag);
    void ClearSelection();
    void UpdateEditBar();
    void RestartThumbnailLoader();
    void StopThumbnailLoader(int bAllowInput);
    bool IsThumbnailLoaderRunning() const { return m_loader.IsThreadStarted(); }
    void OnInsertBlankImage();

    QTreeWidget* GetPhotoList() const { return m_pList; }
    // The row's slide; null for a row outside the list.
    CDVDImage* PhotoOfRow(int nRow) const;
    int RowOfPhoto(const CDVDImage* pPhoto) const;
    std::vector<int> SelectedRows() const;
    bool IsEmptyHintShown() const;
    // Whether a command of the page's popup is available now.
    bool IsCommandEnabled(unsigned nCommand) const;

    // A row as the page writes it: number, then name, size, date, dimensions and folder; with
    // bKnownOnly those only when the slide's width is known.
    static std::vector<std::string> RowTexts(CDVDImage& photo, int nNumber, const char* pszNumberFormat,
                                             bool bKnownOnly);
    static void SetRowTexts(QTreeWidgetItem& row, const std::vector<std::string>& texts);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnCommand(unsigned nCommand);
    void OnEditBar(int nButton);
    void OnRowSelectionChanged();
    void ApplyLoadResult(const CImageLoadResult& result);
    CAlbumEditorDlg* Editor() const;

    // The list as the loader walks it; rows are read on the GUI thread's behalf through a snapshot of
    // the slides, so the worker never touches the widget.
    class LoadList : public CImageLoadList {
    public:
        int GetItemCount() const override;
        CDVDImage* GetItemPhoto(int nItem) const override;
        std::vector<CDVDImage*> m_photos;
    };

    CMainSkin* m_pSkin;
    QTreeWidget* m_pList;
    QLabel* m_pHint;
    QWidget* m_pEditBar = nullptr;
    CDVDAlbumImage* m_pAlbum = nullptr;
    LoadList m_loadList;
    CImageLoadManager m_loader;
    unsigned m_nLoadGeneration = 0; // results of an earlier walk are dropped
    bool m_bFilling = false;
};
