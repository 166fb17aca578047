/*
 * Draws and feeds the album list. Each row keeps the address of its album in Qt::UserRole, and an
 * owner-draw delegate paints the row from the skin's six row backgrounds, the album's thumbnail
 * and its language strings. The skin pictures load when the first row is painted, and again when
 * the list gets the language-change message. A left press goes to the parent as a message carrying
 * button and modifier flags and the global cursor point. Drop targets are found and marked by row.
 */
#include "ui/album_list_box.h"

#include "ui/dialog_font.h"
#include "ui/draw_on_qimage.h"
#include "ui/main_window_broadcasts.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/owner_draw.h"
#include "ui/mouse_params.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "draw/dc.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Fills one "%s" or "%02d" of a language string; the string is the translator's, so it is never used as
// a format.
QString FillIn(uint32_t nID, const char* pszField, const QString& value)
{
    // QString::replace swaps every occurrence of the field, so a string holding two of them gets
    // the value twice.
    return QString::fromStdString(LoadLangString(nID)).replace(pszField, value);
}

// The album's own thumbnail fitted into the cell, the margins left as they are: a photo album shows its
// cover photo's small thumbnail (built when the cache lacks it), a video album its stored picture.
void DrawAlbumThumbnail(CDVDAlbumBase& album, QPainter& painter, const QRect& cell)
{
    // The album draws at 0,0 on a transparent canvas the size of the cell, so the pixels it leaves
    // untouched let the row background show through when the canvas is drawn onto the row.
    QImage canvas(cell.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        CDrawSurface surface = ui::SurfaceOn(canvas);
        CDrawDC dc(surface);
        const CxRect target{0, 0, canvas.width(), canvas.height()};
        if (album.IsMovieAlbum()) {
            static_cast<CDVDAlbumMovie&>(album).DrawThumbnail(dc, target, {0, 0}, 0);
        } else if (CDVDImage* pCover = static_cast<CDVDAlbumImage&>(album).Get_pAlbumImage()) {
            pCover->DrawThumbnail(dc, target, {0, 0}, true, false);
        }
    }
    painter.drawImage(cell.topLeft(), canvas);
}

} // namespace

AlbumListSkin AlbumListSkinOf(const CMinorSkin& skin)
{
    const CSkinAlbumList& rows = skin.m_albumList;
    const auto picture = [](const std::string& strPath) { return QImage(QString::fromStdString(strPath)); };
    AlbumListSkin rowSkin;
    // The order matters: 0 to 2 are the normal, selected and grayed photo rows, and 3 to 5 are the
    // same for video rows. DrawRow adds 0, 1 or 2 to the base of the album's kind.
    rowSkin.backgrounds = {picture(rows.GetNormalImage()),        picture(rows.GetSelectedImage()),
                           picture(rows.GetGrayedImage()),        picture(rows.GetNormalVideoImage()),
                           picture(rows.GetSelectedVideoImage()), picture(rows.GetGrayedVideoImage())};
    rowSkin.musicSign = skin.m_miscBitmaps.m_albumListIcons.GetImage(0);
    return rowSkin;
}

CMyListBoxA::CMyListBoxA(std::function<AlbumListSkin()> skin, QWidget* parent)
    : QListWidget(parent), m_skin(std::move(skin))
{
    // The delegate calls DrawRow with the list's focus at paint time and gives every row the same
    // height, kRowHeight, which uniform item sizes rely on.
    setItemDelegate(new ui::OwnerDrawDelegate(
        this,
        [this](QPainter& painter, const QRect& rect, int nRow, bool bSelected) {
            DrawRow(painter, rect, nRow, bSelected, hasFocus());
        },
        [](int) { return kRowHeight; }));
    setUniformItemSizes(true);
    setFont(ui::DialogFont());
}

int CMyListBoxA::AddAlbum(CDVDAlbumBase* pAlbum)
{
    auto* item = new QListWidgetItem(this);
    // The item stores only the album's address; GetAlbum casts it back.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pAlbum)));
    return row(item);
}

CDVDAlbumBase* CMyListBoxA::GetAlbum(int nIndex) const
{
    const QListWidgetItem* row = item(nIndex);
    // A row out of range gives null.
    return row ? reinterpret_cast<CDVDAlbumBase*>(row->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void CMyListBoxA::LoadBitmaps()
{
    // The skin callback is asked again on every reload, so a reload picks up whatever pictures the
    // callback now returns.
    m_look = m_skin();
    m_bLoaded = true;
}

void CMyListBoxA::DrawRow(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bFocus)
{
    CDVDAlbumBase* pAlbum = GetAlbum(nIndex);
    if (pAlbum == nullptr)
        return;
    if (!m_bLoaded)
        LoadBitmaps();
    const bool bMovie = pAlbum->IsMovieAlbum();
    const size_t nKind = bMovie ? 3 : 0;
    // A row under a drop is drawn selected and its texts one pixel up and left of the others'.
    const bool bDropMark = pAlbum->Get_dwUIData1() != 0;
    // o moves every text box by one pixel. For example, the name box starts at (93, 8) on a normal
    // row and at (92, 7) under a drop.
    const int o = bDropMark ? 0 : 1;
    size_t nBackground = nKind;
    // Example: a selected photo row in a focused list uses background 1, the same row after focus
    // leaves uses 2, and a video row under a drop uses 4.
    if (bDropMark || (bSelected && bFocus))
        nBackground += 1;
    else if (bSelected)
        nBackground += 2;
    const QPoint corner = rect.topLeft();
    // Only the top-left 230 by 70 of the background is drawn, 6 pixels in and 2 down from the
    // row's corner.
    painter.drawImage(corner + QPoint(6, 2), m_look.backgrounds[nBackground], QRect(0, 0, 230, 70));
    DrawAlbumThumbnail(*pAlbum, painter, QRect(corner + QPoint(34, 13), QSize(38, 44)));

    const auto box = [&corner](int left, int top, int right, int bottom) {
        // The lambda takes exclusive right and bottom edges, and the QRect corner constructor is
        // inclusive, hence the minus one.
        return QRect(corner + QPoint(left, top), corner + QPoint(right - 1, bottom - 1));
    };
    const auto text = [&painter](const QRect& area, const QString& line) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, area.width()));
    };
    painter.setPen(Qt::black);
    painter.setFont(font());
    // Row numbers are one-based and two digits wide, so row 0 shows 01.
    text(box(10 + o, 30 + o, 36 + o, 50 + o), QString::asprintf("%02d", nIndex + 1));
    // The name and theme lines reach to the row's frame; the count line leaves room for the music sign.
    constexpr int kLineRight = 228;
    text(box(92 + o, 7 + o, kLineRight + o, 21 + 2 * o),
         FillIn(IDS_ALBUM_LIST_NAME, "%s", QString::fromStdString(pAlbum->Get_strAlbumName())));

    // The bottom of the count and theme boxes follows the row height, 9 pixels above the row's
    // bottom edge.
    const QRect countArea = box(92 + o, 26 + 3 * o, 200 + o, rect.height() + o - 9);
    if (bMovie) {
        const auto* pMovie = static_cast<const CDVDAlbumMovie*>(pAlbum);
        text(countArea,
             FillIn(IDS_ALBUM_LIST_VIDEO_COUNT, "%02d", QString::asprintf("%02d", pMovie->Get_nVideoItemCount())));
    } else {
        const auto* pImages = static_cast<const CDVDAlbumImage*>(pAlbum);
        text(countArea,
             FillIn(IDS_ALBUM_LIST_PHOTO_COUNT, "%02d", QString::asprintf("%02d", pImages->GetDVDImageCount())));
        // Only photo albums with background music show the sign, at x 208, which is past the count
        // line's right edge at 200.
        if (!pImages->Get_listBkMusic().empty())
            painter.drawImage(corner + QPoint(208 + o, 24 + 3 * o), m_look.musicSign);
    }

    const CAlbumEffect& effect = pAlbum->GetAlbumEffect();
    const QRect themeArea = box(92 + o, 46 + 3 * o, kLineRight + o, rect.height() + o - 9);
    text(themeArea, effect.HasTheme()
                        ? FillIn(IDS_ALBUM_LIST_THEME, "%s", QString::fromStdString(effect.GetTheme()->strName))
                        : QString::fromStdString(LoadLangString(IDS_ALBUM_LIST_NO_THEME)));
}

bool CMyListBoxA::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        auto* message = static_cast<ui::MessageEvent*>(event);
        // Only the language-change message is handled here, and result 1 marks it as handled.
        // Every other event goes to the list.
        if (message->Message().nMessage == WM_LANGUAGE_CHANGED) {
            LoadBitmaps();
            viewport()->update();
            message->SetResult(1);
            return true;
        }
    }
    return QListWidget::event(event);
}

void CMyListBoxA::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection already follows the press when the parent gets
    // the message.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || parentWidget() == nullptr)
        return;
    WPARAM flags = 0x0001; // the left button
    if (event->buttons() & Qt::RightButton)
        flags |= 0x0002;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= 0x0004;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= 0x0008;
    if (event->buttons() & Qt::MiddleButton)
        flags |= 0x0010;
    // The point is sent in global coordinates, not list coordinates, and only left presses are
    // forwarded.
    ui::SendMessage(parentWidget(), kLeftPressMessage, flags, ui::PointToLParam(event->globalPosition().toPoint()));
}

int CMyListBoxA::DropItemAt(QPoint client) const
{
    const QListWidgetItem* pItem = itemAt(client);
    // -1 when no row is at the point.
    return pItem ? row(pItem) : -1;
}

void CMyListBoxA::SetDropMark(int nItem, bool bOn)
{
    // nItem -1 sets or clears the mark on every album. repaint() paints at once rather than
    // queuing an update.
    for (int i = 0; i < count(); ++i)
        if (CDVDAlbumBase* pAlbum = GetAlbum(i); pAlbum && (nItem == -1 || i == nItem))
            pAlbum->Set_dwUIData1(bOn ? 1 : 0);
    viewport()->repaint();
}
