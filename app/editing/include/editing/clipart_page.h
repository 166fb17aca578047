// The clip-art tab of the photo editor: the metafiles shipped in the "ArtClip" folder by style (the
// catalogue "artclip.ini"), and any picture file the user picks; a chosen picture becomes a clip-art
// sprite of the current photo, placed on the canvas.
#pragma once

#include "core/files.h"
#include "editing/photo_edit_page.h"

#include <QPoint>
#include <QRect>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CDragSource;
class CEmfListBox;
class CPhotoEditCanvas;
class QComboBox;
class QPushButton;

class CPhotoEditOperClipArtPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 301;
    static constexpr int kBox = 120;

    struct Style {
        std::string strName;
        std::string strPath; // relative to the clip-art folder
    };

    explicit CPhotoEditOperClipArtPage(QWidget* parent = nullptr,
                                       const std::filesystem::path& programFolder = GetExeFilePath());
    ~CPhotoEditOperClipArtPage() override;
    void SetCanvas(CPhotoEditCanvas* pCanvas) { m_pCanvas = pCanvas; }
    void OnInitDialog();
    void FillPictureList();
    // Places the picture at the next drop position, which then moves on; false when nothing was added.
    bool PlacePicture(const std::string& strPath);
    // The picture's size on the canvas: its own size fitted into a 120 x 120 box; empty when the file
    // is neither a metafile nor a picture that decodes.
    static QRect PictureBox(const std::string& strPath);
    QPoint GetNextDropPosition() const { return m_ptNextDrop; }
    void UpdateCommandButtons();
    CEmfListBox* GetPictureList() const { return m_pPictures; }
    bool IsDragging() const;

    // The styles of a catalogue: those with a name and a path, from 1 to StyleCount.
    static std::vector<Style> ReadCatalogue(const std::filesystem::path& file);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnMore();
    // A press on the picture list (screen point): a press on a picture starts dragging it.
    void OnPictureListClick(QPoint screenPoint);

    std::filesystem::path m_clipArtFolder;
    std::vector<Style> m_styles;
    CPhotoEditCanvas* m_pCanvas = nullptr;
    QComboBox* m_pStyles;
    CEmfListBox* m_pPictures;
    QPushButton* m_pAddToAll;
    QPoint m_ptNextDrop{40, 40};
    std::unique_ptr<CDragSource> m_pDragSource;
    QString m_dragPath;  // the picture being dragged
    QPoint m_dragOffset; // where inside its item the drag took it
};
