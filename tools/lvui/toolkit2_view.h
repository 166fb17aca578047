// The "toolkit2" view: the colour button with its palette open, the drop-down list open above its button
// an album list box with its thumbnails, a balloon tip and a transition preview part way through its run.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeToolkit2View();
