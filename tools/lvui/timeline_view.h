// The album timeline for lvui.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// timeline [--project P.lmv] [--album N]: the timeline over photo album N (default the first) of the
// project, as wide as the options page shows it, with the skin's icons and the transition icons. Without
// a project, an album of a title, six coloured photos of their own durations and two songs.
std::unique_ptr<QWidget> MakeTimelineView(const QStringList& options);
