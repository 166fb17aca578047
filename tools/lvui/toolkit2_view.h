// The "toolkit2" view: the colour button with its palette open, the drop-down list open above its button
// and an album list box.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeToolkit2View();
