// Numbers the organize view shares between its pages: dialog templates, window messages and commands.
#pragma once

#include "ui/command_routing.h"
#include "ui/main_window_broadcasts.h"
#include "ui/page_messages.h"

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

constexpr int kIddAlbumEditor = 152;
constexpr int kIddAlbumPhoto = 153;
constexpr int kIddAlbumOptions = 160;
constexpr int kIddAlbumProperties = 181;
constexpr int kIddAddDirectory = 182;
constexpr int kIddDeleteAlbum = 214;
constexpr int kIddAlbumName = 259;
constexpr int kIddAlbumTheme = 296;
constexpr int kIddTitleCredit = 297;

constexpr unsigned kMsgPhotoTabChosen = 1552;    // from the photo-album tab bar: (tab, 0)
constexpr unsigned kMsgVideoTabChosen = 1554;    // from the video-album tab bar: (tab, 0)
constexpr unsigned kMsgAlbumButton = 1922;       // from the album button bar: (button, 0)
constexpr unsigned kMsgEditBar = 1921;           // from the photo page's edit bar: (button, 0)
constexpr unsigned kMsgMusicBar = 6318;          // from the options page's music bar: (button, 0)
constexpr unsigned kMusicBarImportAudioCD = 8;   // the music bar's "import from audio CD" button
constexpr unsigned kMsgRestartThumbnails = 2082; // to the photo page: load the thumbnails again
constexpr unsigned kMsgEnableEditBar = 2083;     // to the photo page: (enable, 0) for its edit bar

constexpr unsigned kCmdNewAlbumAtEnd = 32925;
constexpr unsigned kCmdDeleteAlbum = 32804;
constexpr unsigned kCmdAlbumProperties = 32805;
constexpr unsigned kCmdNewAlbumPosted = 33994;
constexpr unsigned kCmdAddPhotos = 32789;
constexpr unsigned kCmdRemovePhotos = 32918;
constexpr unsigned kCmdRemoveAllPhotos = 32922;
constexpr unsigned kCmdRotateClockwise = 32919;
constexpr unsigned kCmdRotateCounterclockwise = 32920;
constexpr unsigned kCmdSelectAllPhotos = 32934;
constexpr unsigned kCmdSetAlbumThumbnail = 32783;
constexpr unsigned kCmdRandomizeSlideOrder = 32926;
constexpr unsigned kCmdRearrangeToViewingOrder = 33925;
constexpr unsigned kCmdInsertBlankImage = 32836;
constexpr unsigned kCmdAddBackgroundMusic = 32807;
constexpr unsigned kCmdShowAlbumFullScreen = 32809;
constexpr unsigned kCmdBatchCollect = 32820;
constexpr unsigned kCmdNewProject = 57600;
constexpr unsigned kCmdNewAlbum = 32790;
constexpr unsigned kCmdMainDeleteAlbum = 32802;
constexpr unsigned kCmdAddVideoClips = 33996;
