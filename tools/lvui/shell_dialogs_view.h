// The shell's dialogs as lvui views, each as it first shows: "options" (with "--page 1" on the album
// defaults), "about", "random-subset",
// "new-version" (a newer version found), "error-report", "missing-files", "error-message", "legal-notice",
// "credits" and "disk-space".
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeOptionsView(const QStringList& options);
std::unique_ptr<QWidget> MakeAboutView();
std::unique_ptr<QWidget> MakeRandomSubsetView();
std::unique_ptr<QWidget> MakeNewVersionView();
std::unique_ptr<QWidget> MakeErrorReportView();
std::unique_ptr<QWidget> MakeMissingFilesView();
std::unique_ptr<QWidget> MakeErrorMessageView();
std::unique_ptr<QWidget> MakeLegalNoticeView();
std::unique_ptr<QWidget> MakeCreditsView();
std::unique_ptr<QWidget> MakeDiskSpaceView();
