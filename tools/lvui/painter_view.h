// The "painter" view: the painter adapter's rules drawn small and shown enlarged, pixel by pixel.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakePainterView();
