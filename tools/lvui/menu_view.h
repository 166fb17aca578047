// The disc menu view for lvui: the choose-menu page over a project, and each of its tab pages alone.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// menu-page [--project P.lmv] [--tab N]: the page as the main window shows it, tab N (default 2, the
// menu text) open. Without a project, two albums of one photo each.
std::unique_ptr<QWidget> MakeMenuPageView(const QStringList& options);
// menu-music, menu-background, menu-text, menu-navigation [--project P.lmv]
std::unique_ptr<QWidget> MakeMenuMusicView(const QStringList& options);
std::unique_ptr<QWidget> MakeMenuBackgroundView(const QStringList& options);
std::unique_ptr<QWidget> MakeMenuTextView(const QStringList& options);
std::unique_ptr<QWidget> MakeMenuNavigationView(const QStringList& options);
// menu-remote: the remote control, which shows no project.
std::unique_ptr<QWidget> MakeMenuRemoteView();
// menu-play [--project P.lmv] [--frame N]: the page with its menu playing in the preview, frame N
// (default 40) of the page's animation.
std::unique_ptr<QWidget> MakeMenuPlayView(const QStringList& options);
