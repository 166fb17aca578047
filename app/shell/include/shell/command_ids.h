// The main window's command ids (menu 191, its accelerators and the commands built at run time).
#pragma once

namespace cmd {

// File
inline constexpr int ID_FILE_NEW = 57600, ID_FILE_OPEN = 57601, ID_FILE_SAVE = 57603, ID_FILE_SAVE_AS = 57604;
// File > Exit closes the window as a close does, but DoModal then returns IDOK instead of the
// IDCANCEL a plain close gives.
inline constexpr int ID_EXPLORE_TEMP_FOLDER = 33922, ID_RESET_RECENT_FILES = 33988, ID_APP_EXIT = 32791;
// These sixteen ids give one command per recent file. OnOpenRecentFile opens entry id - 57616, so
// 57618 opens the third entry. OnUpdateRecentFileMenu numbers the popup's items from 57616 upward.
inline constexpr int ID_FILE_MRU_FIRST = 57616, ID_FILE_MRU_LAST = 57631;
// Organize
inline constexpr int ID_ADD_PHOTOS = 32789, ID_ADD_VIDEO_CLIPS = 33996, ID_REMOVE_PHOTOS = 32853;
inline constexpr int ID_REMOVE_ALL_PHOTOS = 32854, ID_ADD_BACKGROUND_MUSIC = 32807, ID_SELECT_ALL_PHOTOS = 32879;
inline constexpr int ID_ADD_TEXT = 32858, ID_CUSTOM_TRANSITION = 33926, ID_AUTO_EXPOSURE = 32857;
inline constexpr int ID_ROTATE_CLOCKWISE = 32855, ID_ROTATE_COUNTERCLOCKWISE = 32856, ID_SET_THUMBNAIL = 32860;
inline constexpr int ID_RANDOMIZE_ORDER = 32859, ID_NEW_ALBUM = 32790, ID_DELETE_ALBUM = 32802;
inline constexpr int ID_ALBUM_PROPERTY = 32851, ID_BATCH_COLLECT = 32821, ID_ALBUM_PREVIEW = 32852;
inline constexpr int ID_ALBUM_FULL_SCREEN = 32822;
inline constexpr int ID_TV_ASPECT_4_3 = 33984, ID_TV_ASPECT_16_9 = 33985, ID_TV_ASPECT_NONE = 33986;
inline constexpr int ID_PHOTO_SCALE_FIT = 33997, ID_PHOTO_SCALE_FILL = 33998;
// Only More Colors and Custom have ids of their own here; the 16 ids 32861 to 32876 lie between
// First and More Colors.
inline constexpr int ID_BLANK_IMAGE_FIRST = 32861, ID_BLANK_IMAGE_MORE_COLORS = 32877, ID_BLANK_IMAGE_CUSTOM = 32878;
// Menus
inline constexpr int ID_MENU_MUSIC = 32844, ID_MENU_IMAGES = 32845, ID_MENU_LAYOUT = 32846;
inline constexpr int ID_MENU_NAVIGATOR = 33930, ID_MENU_PREVIEW_ALL = 32847;
// Create
inline constexpr int ID_CREATE_DVD = 33948, ID_CREATE_VCD = 33947, ID_CREATE_SVCD = 33949, ID_CREATE_BLURAY = 34001;
// The profile-group commands span the 28 ids from 33951 to 33978.
inline constexpr int ID_CREATE_WEB_ALBUM = 33980, ID_PROFILE_GROUP_FIRST = 33951, ID_PROFILE_GROUP_LAST = 33978;
// Tools
inline constexpr int ID_AUDIO_CD_RIPPER = 33933, ID_SOUND_RECORDER = 33934;
// View
inline constexpr int ID_VIEW_ORGANIZE = 32785, ID_VIEW_MENU = 32786, ID_VIEW_BURN = 32787;
inline constexpr int ID_VIEW_EXPLORE_BAR = 32803, ID_VIEW_OPTIONS = 32788;
inline constexpr int ID_VIEW_FILE_SYSTEM = 32848, ID_VIEW_TV_SYSTEM = 32849, ID_VIEW_RECORDER = 32850;
inline constexpr int ID_VIEW_ENCODE = 33946, ID_AUTO_LANGUAGE = 33990;
// A language command is 48000 plus the language table's index, so index 5 is command 48005. These
// bounds leave room for 121 entries, 0 to 120.
inline constexpr int ID_LANGUAGE_FIRST = 48000, ID_LANGUAGE_LAST = 48120;
inline constexpr int ID_LANGUAGE_ENGLISH = 33991, ID_LANGUAGE_JAPANESE = 33992, ID_LANGUAGE_CHINESE = 33993;
// Help
inline constexpr int ID_HELP_CONTENTS = 32795, ID_HELP_START = 32796, ID_HELP_WEBSITE = 32799;
inline constexpr int ID_HELP_TEMPLATES = 33979, ID_HELP_UPGRADE = 32801, ID_HELP_ABOUT = 32792;
inline constexpr int ID_HELP_INDEX = 57670, ID_NOTHING = 57327;
// Without menu items: two pages of the maker's site, the album editor's new album, the photo page's own.
inline constexpr int ID_MAKER_PAGE_1 = 33928, ID_MAKER_PAGE_2 = 33929, ID_NEW_ALBUM_EDITOR = 33995;
inline constexpr int ID_PHOTO_PAGE_COMMAND = 32833;

// The commands the pages take under their own ids.
inline constexpr int ID_PHOTO_REMOVE = 32918, ID_PHOTO_REMOVE_ALL = 32922, ID_PHOTO_SELECT_ALL = 32934;
inline constexpr int ID_PHOTO_ADD_TEXT = 32834, ID_PHOTO_AUTO_EXPOSURE = 32808, ID_PHOTO_ROTATE_CLOCKWISE = 32919;
inline constexpr int ID_PHOTO_ROTATE_COUNTERCLOCKWISE = 32920, ID_PHOTO_SET_THUMBNAIL = 32783;
inline constexpr int ID_PHOTO_RANDOMIZE = 32926, ID_ALBUM_EDITOR_PROPERTY = 32805, ID_ALBUM_EDITOR_COLLECT = 32820;
inline constexpr int ID_ALBUM_EDITOR_FULL_SCREEN = 32809, ID_ALBUM_EDITOR_NEW_ALBUM = 33994;
// The menu view's Add buttons (music page 172, background page 173).
inline constexpr int IDC_MENU_PAGE_ADD = 1143;

} // namespace cmd
