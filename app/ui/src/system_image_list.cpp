/*
 * Keeps one process-wide registry of icons keyed by name. SystemImageIndex hands out a stable
 * index for each key, and SystemImage turns an index back into its icon. CSystemImageList's Small
 * and Large singletons render those shared icons at 16 or 32 pixels. WithOverlay composes a theme
 * emblem into an icon's corner.
 */
#include "ui/system_image_list.h"

#include <QHash>
#include <QList>
#include <QPainter>

namespace ui {

namespace {

struct ImageList {
    QHash<QString, int> indexes;
    QList<QIcon> icons;
};

ImageList& List()
{
    static ImageList list;
    return list;
}

} // namespace

// A key seen before returns its old index and the new icon is ignored. Indexes run from 0 in order
// of first registration.
int SystemImageIndex(const QString& key, const QIcon& icon)
{
    ImageList& list = List();
    const auto known = list.indexes.constFind(key);
    if (known != list.indexes.constEnd())
        return *known;
    list.icons.append(icon);
    const int nIndex = int(list.icons.size()) - 1;
    list.indexes.insert(key, nIndex);
    return nIndex;
}

QIcon SystemImage(int nIndex)
{
    const ImageList& list = List();
    // A negative or too-large index gives a null icon rather than failing.
    return nIndex >= 0 && nIndex < list.icons.size() ? list.icons[nIndex] : QIcon();
}

QIcon WithOverlay(const QIcon& icon, const char* overlay)
{
    const QIcon emblem = QIcon::fromTheme(overlay);
    if (emblem.isNull() || icon.isNull())
        return icon;
    // The result is always a 16 × 16 picture with the 8 × 8 emblem in its lower-left quarter. If
    // the emblem or the icon is null, the input comes back unchanged.
    QPixmap picture = icon.pixmap(16, 16);
    QPainter painter(&picture);
    painter.drawPixmap(0, 8, emblem.pixmap(8, 8));
    return QIcon(picture);
}

} // namespace ui

const CSystemImageList& CSystemImageList::Small()
{
    static const CSystemImageList list(16);
    return list;
}

const CSystemImageList& CSystemImageList::Large()
{
    static const CSystemImageList list(32);
    return list;
}

QPixmap CSystemImageList::GetImage(int nIndex) const
{
    const QIcon icon = ui::SystemImage(nIndex);
    // An unknown index yields a null pixmap.
    return icon.isNull() ? QPixmap() : icon.pixmap(GetImageSize());
}
