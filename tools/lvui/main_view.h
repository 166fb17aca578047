// The "main" view: the program's main window as it first shows, with an empty project, at 1024 x 768.
// "--menu N" shows popup N of its menu bar (0 File ... 6 Help) dropped down, as it opens; "--step N" shows
// step N (0 organize, 1 choose menu, 2 burn).
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeMainView(const QStringList& options);
