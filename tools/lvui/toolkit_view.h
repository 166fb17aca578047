// The "toolkit" view: the program's skinned tab and button bars and the toolkit's controls (gauge, percent
// bar, value readout, status bar), one under the other.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeToolkitView();
