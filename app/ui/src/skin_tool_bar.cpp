/*
 * A tab bar drawn from bitmaps in an image folder: a background stretched to the width, one full
 * picture for the selected tab, and an overlay picture for a hovered or pressed tab. Hovering a
 * hotspot other than the selection shows HighlightPicture, and pressing shows ClickedPicture.
 * Releasing on the tracked tab selects it and posts the notify message. SetButtonCount sizes the
 * hotspot list, so it has to come before SetHotspots.
 */
#include "ui/skin_tool_bar.h"

#include "core/log.h"
#include "ui/skin_tool_bar_geometry.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using ui::Wrap;

CSkinToolBar::CSkinToolBar(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void CSkinToolBar::SetImageFolder(const std::string& folder)
{
    m_folder = folder;
    // The overlay names a file in the old folder, so it is dropped.
    ClearOverlay();
}

void CSkinToolBar::SetLayout(int nSplitX, int nSplitWidth, int nButtonX0, int nTabHeight)
{
    m_nSplitX = nSplitX;
    m_nSplitWidth = nSplitWidth;
    m_nButtonX0 = nButtonX0;
    m_nTabHeight = nTabHeight;
    // The tab height feeds sizeHint.
    updateGeometry();
}

bool CSkinToolBar::SetButtonCount(int nCount)
{
    // A refused count is logged and leaves the previous count and hotspots as they were.
    if (nCount < 1 || nCount > kMaxButtons) {
        TheLog().WriteError("tab bar %s: %d buttons refused (1 to %d)", m_folder.c_str(), nCount, kMaxButtons);
        return false;
    }
    m_nButtonCount = nCount;
    m_hotspots.resize(nCount);
    return true;
}

void CSkinToolBar::SetHotspots(const std::vector<CxRect>& hotspots)
{
    // Missing entries become empty rectangles; extra entries are ignored.
    for (int i = 0; i < m_nButtonCount; ++i)
        m_hotspots[i] = i < static_cast<int>(hotspots.size()) ? hotspots[i] : CxRect{};
}

void CSkinToolBar::SetPosition(int nSelected, int nButton, int x)
{
    // The overlay's x offset for one selected tab and one button; at() throws std::out_of_range
    // for an index outside the table.
    m_positions.at(nSelected).at(nButton) = x;
}

void CSkinToolBar::SetNotify(HWND hWnd, UINT nMessage)
{
    m_hNotify = hWnd;
    m_nNotifyMessage = nMessage;
}

void CSkinToolBar::SetCurSel(int nIndex)
{
    ClearOverlay();
    m_nSelection = nIndex;
    update();
}

QSize CSkinToolBar::sizeHint() const
{
    // Falls back to a height of 60 until a positive tab height is set.
    return {640, m_nTabHeight > 0 ? m_nTabHeight : 60};
}

int CSkinToolBar::HitTest(QPoint point) const
{
    // -1 when the point lies in no hotspot.
    return ui::HitTestHotspots(m_hotspots, m_nButtonX0, point);
}

void CSkinToolBar::TrackButton(int nButton, const std::optional<std::string>& overlay)
{
    // Without an overlay the tab is still tracked, but only the normal picture shows.
    if (overlay) {
        m_nOverlay = nButton;
        m_overlay = *overlay;
    } else {
        ClearOverlay();
    }
    update();
    m_bTracking = true;
    m_nTracked = nButton;
}

void CSkinToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    const std::string folder = m_folder + "/";
    // A picture that cannot be read draws nothing; the fill shows through.
    const QImage background(QString::fromStdString(folder + "background.bmp"));
    if (!background.isNull()) {
        for (const ui::BackgroundSlice& slice :
             ui::BackgroundSlices(background.size(), width(), m_nSplitX, m_nSplitWidth))
            painter.drawImage(slice.target, background, slice.source);
    }
    // SetCurSel stores its index unchecked; ui::Wrap is applied here before the index names a
    // picture and indexes m_positions.
    m_nSelection = Wrap(m_nSelection, m_nButtonCount);
    // E.g. selection 0 draws "01-normal.bmp" at x = m_nButtonX0.
    painter.drawImage(m_nButtonX0, 0, QImage(QString::fromStdString(folder + ui::NormalPicture(m_nSelection))));
    if (!m_overlay.empty()) {
        m_nOverlay = Wrap(m_nOverlay, m_nButtonCount);
        // Placed at the offset SetPosition gave for this selection and overlay button.
        painter.drawImage(m_nButtonX0 + m_positions[m_nSelection][m_nOverlay], 0,
                          QImage(QString::fromStdString(folder + m_overlay)));
    }
}

void CSkinToolBar::StopTracking()
{
    // Setting hover to the selection lets a later move back onto the previously tracked tab start
    // tracking again.
    m_nHover = m_nSelection;
    m_bTracking = false;
    ClearOverlay();
    update();
}

void CSkinToolBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bTracking) {
        // While tracking, only leaving the tracked hotspot matters; entering another one needs a
        // further move.
        if (HitTest(point) != m_nTracked)
            StopTracking();
        return;
    }
    const int i = HitTest(point);
    // Reacts only when the pointer reaches a different hotspot.
    if (i >= 0 && i != m_nHover) {
        m_nHover = i;
        TrackButton(i, i == m_nSelection ? std::nullopt : std::optional(ui::HighlightPicture(m_nSelection, i)));
    }
    QWidget::mouseMoveEvent(event);
}

void CSkinToolBar::mousePressEvent(QMouseEvent* event)
{
    // Presses of any other button hit nothing.
    const int i = event->button() == Qt::LeftButton ? HitTest(event->position().toPoint()) : -1;
    if (i >= 0) {
        // No clicked picture when pressing the selected tab or while the hovered tab is the
        // selected one; otherwise the picture is chosen by the hovered tab, not by i.
        const bool bPlain = i == m_nSelection || m_nSelection == m_nHover;
        TrackButton(i, bPlain ? std::nullopt : std::optional(ui::ClickedPicture(m_nSelection, m_nHover)));
    }
    QWidget::mousePressEvent(event);
}

void CSkinToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bTracking) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Tracking ends here even when the release selects nothing, and the overlay is left as it is.
    m_bTracking = false;
    const int i = HitTest(event->position().toPoint());
    if (i < 0 || i == m_nSelection) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_nSelection = i;
    ClearOverlay();
    update();
    // The selection changes for any hotspot, but the message, carrying the new index, is posted
    // only when the release is on the tracked tab and a message number was set.
    if (i == m_nTracked && m_nNotifyMessage != 0)
        PostMessage(m_hNotify, m_nNotifyMessage, static_cast<WPARAM>(i), 0);
}

void CSkinToolBar::leaveEvent(QEvent* event)
{
    // The bar holds no capture: leaving the bar is leaving the tracked tab.
    if (m_bTracking && !(QApplication::mouseButtons() & Qt::LeftButton))
        StopTracking();
    QWidget::leaveEvent(event);
}
