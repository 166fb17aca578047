// The production jobs' dialogs as lvui views, each fed a scripted stream of what its job posts:
// "encode-dialog" (with "--feed N": the DVD job N per cent of the way), "vcd-dialog", "video-dialog",
// "webalbum-dialog" and "erase-dialog".
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeEncodeDialogView(const QStringList& options);
std::unique_ptr<QWidget> MakeVcdDialogView();
std::unique_ptr<QWidget> MakeVideoDialogView();
std::unique_ptr<QWidget> MakeWebAlbumDialogView();
std::unique_ptr<QWidget> MakeEraseDialogView();
