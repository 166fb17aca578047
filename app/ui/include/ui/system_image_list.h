// The program's one list of small file and folder icons, as the desktop's icon theme gives them: an
// icon is added the first time it is asked for and then known by its index, which trees and lists
// share.
#pragma once

#include <QIcon>
#include <QString>

namespace ui {

// The index of the icon known by the key (a theme icon name), adding the icon under it when new.
int SystemImageIndex(const QString& key, const QIcon& icon);
// The icon at the index; a null icon outside the list.
QIcon SystemImage(int nIndex);

} // namespace ui
