// The views of the preview and explore area.
// The "preview" view: the slideshow preview window showing frame N (option --frame, default 50) of
// album 0 of a project (option --project P.lmv; without it, a small project of three made-up photos).
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakePreviewView(const QStringList& options);
// The "explore-bar" view: the folder tree and the file list of the folder given by --folder DIR
// (default: the home folder), thumbnails made.
std::unique_ptr<QWidget> MakeExploreBarView(const QStringList& options);
// The "file-tree" view: the folder tree alone, expanded down to --folder DIR.
std::unique_ptr<QWidget> MakeFileTreeView(const QStringList& options);
// "album-preview-page" and "video-preview-page" [--wide]: the photo album's and the video album's
// preview pages, idle, in an 800 x 500 place, for a 4:3 (or 16:9) project.
std::unique_ptr<QWidget> MakeAlbumPreviewPageView(const QStringList& options);
std::unique_ptr<QWidget> MakeVideoPreviewPageView(const QStringList& options);
