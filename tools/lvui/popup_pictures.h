// Pictures of the toolkit's popups for views that show them in place: a balloon tip as it shows after
// its delay, a transition preview stopped part way through a run, and a window with a menu open.
#pragma once

#include "ui/transition_preview.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

// Throws std::invalid_argument when the balloon does not show within two seconds.
QPixmap BalloonPicture(const QString& text, const QPixmap& icon);

// A preview of catalogue entry nIndex of the built-in transitions after nFrames steps, on the background
// colour, which the caller keeps. Throws std::invalid_argument when the catalogue is shorter.
CTransitionPreview* PreviewAtFrame(size_t nIndex, int nFrames, const COLORREF* pBackground, QWidget* pParent);

// A window's picture with a menu's painted at the point (window coordinates), grown to hold a menu that
// reaches past the window, as a widget of its size: a menu is a window of its own, which a window's
// grab leaves out.
std::unique_ptr<QWidget> PictureWithMenu(const QPixmap& window, const QPixmap& menu, QPoint at);
