// Pictures of the toolkit's popups for views that show them in place: a balloon tip as it shows after
// its delay, and a transition preview stopped part way through a run.
#pragma once

#include "ui/transition_preview.h"

#include <QPixmap>
#include <QString>

// Throws std::invalid_argument when the balloon does not show within two seconds.
QPixmap BalloonPicture(const QString& text, const QPixmap& icon);

// A preview of catalogue entry nIndex of the built-in transitions after nFrames steps, on the background
// colour, which the caller keeps. Throws std::invalid_argument when the catalogue is shorter.
CTransitionPreview* PreviewAtFrame(size_t nIndex, int nFrames, const COLORREF* pBackground, QWidget* pParent);
