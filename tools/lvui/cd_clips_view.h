// The audio CD import dialog and the video clips page for lvui.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

// import-audio-cd [--cue DISC.cue]: the import dialog with the image as its drive (the first and the
// third track checked); without one, a made-up disc of three tracks in a scratch folder.
std::unique_ptr<QWidget> MakeImportAudioCDView(const QStringList& options);
// video-clips-page [--details]: the clips page over a video album of four made-up clips (one missing
// file, one selected), with the skin's button bar; --details shows the table.
std::unique_ptr<QWidget> MakeVideoClipsPageView(const QStringList& options);
