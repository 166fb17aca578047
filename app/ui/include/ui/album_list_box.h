// The organize view's album list: one 80-pixel row per album with the skin's background, the album's
// thumbnail, number, name, photo or clip count, a music sign and its theme. An album carrying the drop mark of
// a drag is drawn selected. A left press is sent on to the parent (message 1801, key flags, the point
// on the screen as ui/mouse_params.h packs it) after the row under it was selected.
#pragma once

#include "ui/drop_marks.h"

#include <QImage>
#include <QListWidget>

#include <array>
#include <functional>

class CDVDAlbumBase;

// What the skin's album list gives the list box: the row backgrounds (230 x 70), normal, selected and
// greyed for photo albums and the same three for video albums, and the music sign.
struct AlbumListSkin {
    std::array<QImage, 6> backgrounds;
    QImage musicSign;
};

class CMinorSkin;

// What the minor skin gives the list: its album list's six pictures and image 0 of its album list icons.
AlbumListSkin AlbumListSkinOf(const CMinorSkin& skin);

class CMyListBoxA : public QListWidget, public CDropMarks {
public:
    static constexpr int kRowHeight = 80;
    static constexpr unsigned kLeftPressMessage = 1801;

    // The skin is asked at the first drawn row and again on every language or skin change.
    explicit CMyListBoxA(std::function<AlbumListSkin()> skin, QWidget* parent = nullptr);

    // The list does not own the album.
    int AddAlbum(CDVDAlbumBase* pAlbum);
    CDVDAlbumBase* GetAlbum(int nIndex) const;

    // A drag marks the album it would drop on: the entry under the point, none below the last.
    int DropItemAt(QPoint client) const override;
    void SetDropMark(int nItem, bool bOn) override;

    // Draws row nIndex into rect as it appears with the given state.
    void DrawRow(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bFocus);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadBitmaps();

    std::function<AlbumListSkin()> m_skin;
    AlbumListSkin m_look;
    bool m_bLoaded = false;
};
