// The photo editor as lvui shows it: "photo-editor [--project P.lmv] [--page NAME]", NAME one of
// duration, panzoom, caption, clipart, subtitle, process. Without a project a small one is made with
// two photos, a caption and a clip-art picture.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakePhotoEditorView(const QStringList& options);
