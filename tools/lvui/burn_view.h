// The burn step's views: the burn view for an output type, one option page, the output profile page
// and the extra files dialog.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// "--type N": the output type shown (0 DVD to 5 video file); 0 without.
std::unique_ptr<QWidget> MakeBurnView(const QStringList& options);
// "--page N": the burn view's option page N (0 file system to 4 web album); 0 without.
std::unique_ptr<QWidget> MakeBurnOptionPageView(const QStringList& options);
std::unique_ptr<QWidget> MakeVideoProfilePageView();
std::unique_ptr<QWidget> MakeExtraFilesView();
