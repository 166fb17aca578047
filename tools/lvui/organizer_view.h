// The organize view's album editor and its options page, as pictures.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// "--project P.lmv": the project shown (its first album selected); a video album is added after the
// project's albums. Without a project the list is empty. "--context-menu photos" (the organize view),
// "transitions", "music" or "timeline" (the options page) or "clips" (the video sheet): the shot shows
// the menu a right click at the middle of that list opens.
std::unique_ptr<QWidget> MakeOrganizeView(const QStringList& options);
// The same with the options page, or the theme page, of the first album shown.
std::unique_ptr<QWidget> MakeOptionsPageView(const QStringList& options);
std::unique_ptr<QWidget> MakeThemePageView(const QStringList& options);
// The Batch Collect dialog over the folder tree of this computer.
std::unique_ptr<QWidget> MakeBatchCollectView();
// The first album's preview tab.
std::unique_ptr<QWidget> MakePreviewTabView(const QStringList& options);
// The video album's sheet: its clips page, or with "--preview" its preview page; "--clip FILE" gives
// the album a clip. Needs "--project P.lmv".
std::unique_ptr<QWidget> MakeVideoSheetView(const QStringList& options);
