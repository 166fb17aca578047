// The "main" view: the program's main window as it first shows, with an empty project, at 1024 x 768.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeMainView();
