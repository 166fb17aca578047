// The photo editor's canvas: the current photo as it will appear in the TV frame, with the album's and
// the photo's captions and clip-art over it. Sprites are selected, moved, resized, stacked, copied,
// pasted, deleted and made album-wide here, and captions are typed in place. Positions and sizes are
// stored in the 768-wide reference frame; the photo preparation library draws the sprites.
#pragma once

#include "core/messages.h"
#include "cximage/ximage.h"
#include "korrin/image_text_font.h"
#include "korrin/photo_params.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class CDVDAlbumImage;
class CDVDImage;
class CDVDImageSprite;
class CDVDImageText;
class CDVDProject;
class CTransparentEdit;
class QMenu;

class CPhotoEditCanvas : public QWidget {
public:
    static constexpr int kCtrlId = 1208;
    static constexpr UINT WM_FONT_RECORD_CHANGED = 1716;
    static constexpr UINT WM_SPRITE_SELECTED = 2306;
    static constexpr UINT WM_APPLY_INTENSITY = 2307;
    static constexpr UINT WM_ROTATE_PICTURES = 2308;
    static constexpr int kEditorId = 12345;
    // The popup menu's commands.
    enum Command {
        ID_COPY = 32837,
        ID_PASTE = 32838,
        ID_DELETE = 32839,
        ID_FORWARD = 32840,
        ID_BACKWARD = 32841,
        ID_TO_FRONT = 32842,
        ID_TO_BACK = 32843,
        ID_APPLY_TO_ALL = 33927,
        ID_ASPECT_4_3 = 33981,
        ID_ASPECT_16_9 = 33982,
        ID_ASPECT_NONE = 33983,
        ID_SCALE_FIT = 33997,
        ID_SCALE_FILL = 33998,
    };

    explicit CPhotoEditCanvas(QWidget* parent = nullptr);
    ~CPhotoEditCanvas() override;

    // What the dialog shares: its scale factor and the font record of the next caption (both stay the
    // dialog's), the page told of font changes, the album and the macros' slide count and index.
    void SetShared(float* pFactor, _DVDImageTextFont* pFont, QWidget* pTextPage);
    void SetAlbum(CDVDAlbumImage* pAlbum) { m_pAlbum = pAlbum; }
    // The slide count the macros use: the one the dialog set, else the album's photo count.
    int GetSlideCount() const;
    void SetSlides(int nCount, int nIndex)
    {
        m_nSlideCount = nCount;
        m_nSlideIndex = nIndex;
    }
    // Windows told after a change of TV aspect (the preview player) or of the pictures (the custom
    // pan/zoom page, through the callback).
    void SetPreviewWindow(QWidget* pWindow) { m_pPreviewWindow = pWindow; }
    void SetPicturesChanged(std::function<void()> onChanged) { m_onPicturesChanged = std::move(onChanged); }

    void SetImage(CDVDImage* pImage);
    CDVDImage* GetImage() const { return m_pImage; }
    void ReloadImage();
    // The displayed picture; the custom pan/zoom page's previews are made from it.
    CxImage* GetDisplayedPicture() { return &m_image; }

    void CommitTextEdit();
    bool IsEditingText() const { return m_pEditor != nullptr; }
    bool IsTextSelected() const;
    CDVDImageSprite* GetSelectedSprite() const { return m_pSelected; }
    CDVDImageSprite* GetCopiedSprite() const { return m_pCopied; }
    void AddText();
    void InsertText(const std::string& strText);
    void InsertMacro(int nMacro);
    // A clip-art picture at (x, y) of width x height canvas pixels; false when the file is missing.
    bool AddPicture(const std::string& strPath, int x, int y, int nWidth, int nHeight);
    void ToggleAutoExposure();
    // Delete, Escape and Enter as the canvas handles them.
    void HandleKey(int nVirtualKey);
    // A popup menu command; false for one the canvas does not know.
    bool OnCommand(int nCommand);
    void SetTVAspect(int nAspect);
    void SetPhotoScaleMode(int nMode);
    void ApplyToAllPhotos();
    void ApplyEditFont(const _DVDImageTextFont& font);

    // The display rectangle of the client area less its 1-pixel border, and its top-left corner.
    QRect GetDisplayRect() const;
    QPoint GetOrigin() const { return m_ptOrigin; }
    float GetFactor() const { return m_pFactor ? *m_pFactor : 1.0f; }
    // The menu the canvas would show now, its items enabled and checked (the caller owns it).
    QMenu* BuildPopupMenu();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The pictures are made for the display size: a new size loads them again.
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CDVDProject* Project() const;
    int TVAspect() const;
    void LoadPictures();
    // Where the displayed picture goes in the display rectangle under the photo scale mode.
    QRect PlacedPicture(const QRect& rcDisplay) const;
    // The sprite under the point: the topmost hit of the photo's sprites and of the album's, the
    // album's winning when both are hit.
    CDVDImageSprite* HitSprite(const QPoint& pt, bool bHandles, int* pnCode) const;
    CDVDImageSprite* HitSpriteForDoubleClick(const QPoint& pt) const;
    void Select(CDVDImageSprite* pSprite);
    // Tells the text page and the dialog's record of a caption's font.
    void ShareCaptionFont(const CDVDImageText& text);
    void BeginTextEdit(const QRect& rcText, const std::string& strText);
    void DestroyTextEditor();
    void PlaceNewCaption(const std::string& strText);
    void UpdateMacroText(CDVDImageText& text) const;
    void DeleteSprite(CDVDImageSprite* pSprite);
    void ResizeTextSprite(const QPoint& pt);
    void ResizePictureSprite(const QPoint& pt);
    void PasteAt(const QPoint& pt);
    void Restack(int nCommand);
    void ForgetSprite(const CDVDImageSprite* pSprite);
    void NotifyPicturesChanged();

    CxImage m_image;
    CxImage m_clean;
    _tagPhotoIntensityParam m_intensity;
    CDVDAlbumImage* m_pAlbum = nullptr;
    CDVDImage* m_pImage = nullptr;
    _DVDImageTextFont* m_pFont = nullptr;
    float* m_pFactor = nullptr;
    QPointer<QWidget> m_pTextPage;
    QPointer<QWidget> m_pPreviewWindow;
    std::function<void()> m_onPicturesChanged;
    QFont m_font;
    QPoint m_ptOrigin;
    bool m_bDragging = false;
    CDVDImageSprite* m_pSelected = nullptr;
    CDVDImageSprite* m_pCopied = nullptr;
    QPoint m_ptGrab;
    QPoint m_ptGrabOffset;
    CTransparentEdit* m_pEditor = nullptr;
    QRect m_rcEditText;
    // The release that ends the double-click which opened the editor is not a click outside it.
    bool m_bEditorJustOpened = false;
    QPoint m_ptNextCaption{50, 50};
    int m_nSlideCount = -1;
    int m_nSlideIndex = 0;
    int m_nHandle = 0;
    double m_dWidthPerHeight = 1.0;
    QPoint m_ptContextMenu;
};
