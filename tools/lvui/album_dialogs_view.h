// The album editor's name and properties dialogs, with the program's skin for their header pictures.
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeAlbumNameView();
std::unique_ptr<QWidget> MakeAlbumPropertiesView();
