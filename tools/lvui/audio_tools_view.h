// The music tools the options page opens, for lvui.
#pragma once

#include <QWidget>

#include <memory>

// trim-audio: the trim dialog over a ten-second song whose marks are at 2.5 s and 7.5 s.
std::unique_ptr<QWidget> MakeTrimAudioView();
// record-sound: the sound recorder with the devices SDL lists.
std::unique_ptr<QWidget> MakeRecordSoundView();
