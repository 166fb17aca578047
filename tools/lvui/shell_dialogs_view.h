// The shell's dialogs as lvui views, each as it first shows: "options", "about", "random-subset",
// "new-version" (a newer version found), "error-report", "missing-files", "error-message", "legal-notice",
// "credits" and "disk-space".
#pragma once

#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> MakeOptionsView();
std::unique_ptr<QWidget> MakeAboutView();
std::unique_ptr<QWidget> MakeRandomSubsetView();
std::unique_ptr<QWidget> MakeNewVersionView();
std::unique_ptr<QWidget> MakeErrorReportView();
std::unique_ptr<QWidget> MakeMissingFilesView();
std::unique_ptr<QWidget> MakeErrorMessageView();
std::unique_ptr<QWidget> MakeLegalNoticeView();
std::unique_ptr<QWidget> MakeCreditsView();
std::unique_ptr<QWidget> MakeDiskSpaceView();
