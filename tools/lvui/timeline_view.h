// The album timeline for lvui.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// timeline [--project P.lmv] [--album N]: the timeline over photo album N (default the first) of the
// project, as wide as the options page shows it, with the skin's icons and the transition icons. Without
// a project, an album of a title, six coloured photos of their own durations and two songs.
std::unique_ptr<QWidget> MakeTimelineView(const QStringList& options);
// photo-options, transition-options: the timeline's option dialogs for the third photo of the made-up
// album (its own display duration) or of photo album N of a project (--project P.lmv [--album N]).
std::unique_ptr<QWidget> MakePhotoOptionsView(const QStringList& options);
std::unique_ptr<QWidget> MakeTransitionOptionsView(const QStringList& options);
