// The "popups" view: a balloon tip, a transition preview at frame 30, a progress popup and the clip-art
// and text-effect pickers, as they look in the program.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakePopupsView();
