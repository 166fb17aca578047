// The program's lists of file and folder icons, as the desktop's icon theme gives them: an icon is added
// the first time it is asked for and then known by its index, which trees and lists share. The
// process-wide CSystemImageList shows them small (16 x 16) or large (32 x 32); the same index names the
// same icon in both.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// The index of the icon known by the key (a theme icon name), adding the icon under it when new.
int SystemImageIndex(const QString& key, const QIcon& icon);
// The icon at the index; a null icon outside the list.
QIcon SystemImage(int nIndex);
// The icon with a theme emblem (such as "emblem-shared") in its lower left; the icon itself when either
// is missing.
QIcon WithOverlay(const QIcon& icon, const char* overlay);

} // namespace ui

class CSystemImageList {
public:
    static const CSystemImageList& Small();
    static const CSystemImageList& Large();

    QSize GetImageSize() const { return {m_nSize, m_nSize}; }
    // The icon at the index drawn at this list's size; a null picture outside the list.
    QPixmap GetImage(int nIndex) const;

private:
    explicit CSystemImageList(int nSize) : m_nSize(nSize) {}

    int m_nSize;
};
