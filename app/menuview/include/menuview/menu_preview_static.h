// The editable picture of the current disc-menu page (g_DVDMenu) in the middle of the choose-menu
// page: drawn as the menu engine draws it for encoding, scaled to the control. The disc title and the
// album titles are selected with the mouse (Ctrl adds or removes) and dragged; their places go into
// the project. The menu's previous and next buttons turn its pages.
#pragma once

#include "cximage/dib.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <vector>

class CMenuText;
class CMenuTextPage;

class CMenuPreviewStatic : public QWidget {
public:
    static constexpr int IDC = 1132;

    explicit CMenuPreviewStatic(QWidget* parent = nullptr);

    // Links the text page, which then reads the selection from this control.
    void SetTextPage(CMenuTextPage* pPage);
    const std::vector<CMenuText*>& GetSelection() const { return m_listSelected; }
    void ClearSelection();
    // Builds page 0 of the menu anew (its objects change) and drops the selection.
    void OnReparse();

    // A menu-frame rectangle in this control's coordinates.
    CxRect FrameToClient(const CxRect& rect) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    // The first album or disc title (in list order) under the point; null for none.
    CMenuText* TextAt(QPoint point) const;
    void MoveSelection(int fx, int fy);
    void TurnPageAt(QPoint point);
    void UpdateHoverCursor(QPoint point);

    QImage m_bmpCanvas;
    CMenuTextPage* m_pTextPage = nullptr;
    bool m_bDragging = false;
    QPoint m_ptLast;
    std::vector<CMenuText*> m_listSelected; // objects of g_DVDMenu, never freed here
};
