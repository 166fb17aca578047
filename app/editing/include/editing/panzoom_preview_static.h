// One pan/zoom position of the photo as the pan/zoom engine shows it, inside a frame of the project's
// TV aspect. Dragging the picture moves the pan of the position; a locked preview is veiled and ignores
// the mouse.
#pragma once

#include "core/messages.h"
#include "cximage/ximage.h"
#include "fadrix/panzoom_param.h"

#include <QWidget>

class CDVDImage;

class CPanZoomPreviewStatic : public QWidget {
public:
    // Sent to the parent while dragging: (control id, address of the work parameters).
    static constexpr UINT WM_PREVIEW_DRAGGED = 6311;

    // The editor picture stays the canvas'; the photo is read through the address when a colour is needed.
    CPanZoomPreviewStatic(CxImage* pEditorPicture, CDVDImage** ppImage, QWidget* parent = nullptr);

    // The picture in use: the editor picture itself when it has the TV aspect, else a letterboxed copy.
    int PrepareSource();
    // Renders frame 0 of the position; 0 without a picture.
    int RenderFrame();
    int SetEditable(int bEditable);
    // Where drags are reported; the parent when not set.
    void SetNotify(QWidget* pNotify) { m_pNotify = pNotify; }

    // The position shown: begin and end fields hold the same one; the owner reads the begin fields.
    _tagPanZoomWorkParamEx m_param;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int TVAspect() const;
    COLORREF AlbumBackground() const;
    QRect DisplayFrame() const;

    CxImage* m_pEditorPicture;
    QWidget* m_pNotify = nullptr;
    CxImage m_frame;
    CxImage m_letterboxed;
    const CxImage* m_pInUse = nullptr;
    CDVDImage** m_ppImage;
    bool m_bDragging = false;
    QPoint m_ptLast;
    int m_bEditable = 1;
};
