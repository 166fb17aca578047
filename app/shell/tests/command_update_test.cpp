// The update rules of the main window's menu commands, as a table over the states they look at.
#include "shell/command_ids.h"
#include "shell/command_update.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace cmd;

// One table row: a command id, a setter that shapes a default CommandState, and the enabled and
// checked results expected from GetCommandUpdate.
struct Case {
    const char* pszWhat;
    int nId;
    std::function<void(CommandState&)> set;
    bool bEnabled;
    bool bChecked;
};

// A state with the photo page visible and the given item and selection counts; every other field
// keeps its default.
CommandState PhotoPage(int nItems, int nSelected)
{
    CommandState state;
    state.bPhotoPageVisible = true;
    state.nPhotoItems = nItems;
    state.nPhotoSelected = nSelected;
    return state;
}

} // namespace

TEST(CommandUpdate, EachRuleEnablesAndChecksAsItsStateSays)
{
    // Each row starts from a default CommandState, so a setter only touches the fields its rule
    // reads, and an empty setter tests the defaults.
    const Case cases[] = {
        {"always enabled", ID_FILE_NEW, [](CommandState&) {}, true, false},
        {"selection: none selected", ID_REMOVE_PHOTOS, [](CommandState& s) { s = PhotoPage(3, 0); }, false, false},
        {"selection: one selected", ID_REMOVE_PHOTOS, [](CommandState& s) { s = PhotoPage(3, 1); }, true, false},
        {"selection: page hidden", ID_SELECT_ALL_PHOTOS,
         [](CommandState& s) {
             // Three items with two selected would enable the command, so hiding the page is the
             // only thing that turns it off here.
             s = PhotoPage(3, 2);
             s.bPhotoPageVisible = false;
         },
         false, false},
        {"items", ID_RANDOMIZE_ORDER, [](CommandState& s) { s = PhotoPage(1, 0); }, true, false},
        {"items: empty list", ID_REMOVE_ALL_PHOTOS, [](CommandState& s) { s = PhotoPage(0, 0); }, false, false},
        {"one: two selected", ID_SET_THUMBNAIL, [](CommandState& s) { s = PhotoPage(3, 2); }, false, false},
        {"one", ID_SET_THUMBNAIL, [](CommandState& s) { s = PhotoPage(3, 1); }, true, false},
        {"sprite: options page with an active photo", ID_ROTATE_CLOCKWISE,
         [](CommandState& s) {
             // Sprite commands need the options page showing and an active photo in the album; the
             // next row drops the photo and expects the command disabled.
             s.bOptionsPageVisible = true;
             s.bAlbumHasActivePhoto = true;
         },
         true, false},
        {"sprite: options page without an active photo", ID_AUTO_EXPOSURE,
         [](CommandState& s) { s.bOptionsPageVisible = true; }, false, false},
        {"sprite: the visible photo page decides", ID_ADD_TEXT,
         [](CommandState& s) {
             // Once the photo page is visible, its selection decides. Here nothing is selected, so
             // the command stays off even though the options page and active photo would enable
             // it.
             s = PhotoPage(3, 0);
             s.bOptionsPageVisible = true;
             s.bAlbumHasActivePhoto = true;
         },
         false, false},
        {"album: organize page hidden", ID_DELETE_ALBUM, [](CommandState& s) { s.bAlbumSelected = true; }, false,
         false},
        {"album", ID_ALBUM_PROPERTY,
         [](CommandState& s) {
             // Album commands need both a selected album and the organize page; the row before,
             // with the page hidden, shows that the album alone is not enough.
             s.bAlbumSelected = true;
             s.bOrganizePageVisible = true;
         },
         true, false},
        {"album-any, whatever step", ID_MENU_LAYOUT, [](CommandState& s) { s.bAlbumSelected = true; }, true, false},
        {"album-any without an album", ID_ADD_BACKGROUND_MUSIC, [](CommandState&) {}, false, false},
        {"preview: an album without photos", ID_ALBUM_PREVIEW,
         [](CommandState& s) {
             // Preview commands also need bAlbumPreviewable, so an album on the organize page
             // without it stays disabled.
             s.bAlbumSelected = true;
             s.bOrganizePageVisible = true;
         },
         false, false},
        {"preview", ID_ALBUM_FULL_SCREEN,
         [](CommandState& s) {
             s.bAlbumSelected = true;
             s.bOrganizePageVisible = true;
             s.bAlbumPreviewable = true;
         },
         true, false},
        {"TV aspect checked", ID_TV_ASPECT_16_9, [](CommandState& s) { s.nTVAspect = 2; }, true, true},
        {"TV aspect while a preview runs", ID_TV_ASPECT_NONE, [](CommandState& s) { s.bPreviewRunning = true; }, false,
         true},
        {"photo scale", ID_PHOTO_SCALE_FILL, [](CommandState& s) { s.nPhotoScaleMode = 1; }, true, true},
        {"create: current type", ID_CREATE_SVCD, [](CommandState& s) { s.outputType = _EmOutputType::SVCD; }, true,
         true},
        {"create: another type", ID_CREATE_DVD, [](CommandState& s) { s.outputType = _EmOutputType::WebAlbum; }, true,
         false},
        {"profile group by index modulo the count", ID_PROFILE_GROUP_FIRST + 4,
         [](CommandState& s) {
             // Profile group ids count up from ID_PROFILE_GROUP_FIRST. With 3 groups, offset 4
             // modulo 3 is 1, the active index, so the entry is checked while the output type is
             // VideoFile.
             s.outputType = _EmOutputType::VideoFile;
             s.nGroupCount = 3;
             s.nActiveGroupIndex = 1;
         },
         true, true},
        {"profile group while a disc is chosen", ID_PROFILE_GROUP_FIRST + 1,
         [](CommandState& s) {
             // The same active index with the default output type leaves the entry enabled but
             // unchecked.
             s.nGroupCount = 3;
             s.nActiveGroupIndex = 1;
         },
         true, false},
        {"profile group without groups", ID_PROFILE_GROUP_FIRST,
         [](CommandState& s) { s.outputType = _EmOutputType::VideoFile; }, true, false},
        {"view step", ID_VIEW_MENU, [](CommandState& s) { s.nStep = 1; }, true, true},
        {"disc option page on a disc", ID_VIEW_RECORDER, [](CommandState& s) { s.nBurnOptionPage = 2; }, true, true},
        {"disc option page for a video file", ID_VIEW_FILE_SYSTEM,
         [](CommandState& s) { s.outputType = _EmOutputType::VideoFile; }, false, false},
        {"encode options for a video file", ID_VIEW_ENCODE,
         [](CommandState& s) {
             // Encode options are enabled only for a video file, and are checked when option page
             // 3 is current. The disc option page rows show the opposite, with a disc page
             // disabled for a video file.
             s.outputType = _EmOutputType::VideoFile;
             s.nBurnOptionPage = 3;
         },
         true, true},
        {"encode options on a disc", ID_VIEW_ENCODE, [](CommandState&) {}, false, false},
        {"language entry, case aside", ID_LANGUAGE_FIRST,
         [](CommandState& s) {
             // The language file names differ only in letter case, and the entry still counts as
             // the current one.
             s.strLangIniFile = "LANG_ENG.ini";
             s.strLanguageEntryFile = "lang_eng.ini";
         },
         true, true},
        {"older language command", ID_LANGUAGE_JAPANESE, [](CommandState& s) { s.strLanguage = "janpanese"; }, true,
         true},
        {"recent files: none", ID_FILE_MRU_FIRST, [](CommandState&) {}, false, false},
        {"recent files", ID_FILE_MRU_FIRST + 2, [](CommandState& s) { s.nRecentFiles = 3; }, true, false},
        {"a tool the program has", ID_SOUND_RECORDER, [](CommandState& s) { s.bSoundRecorder = true; }, true, false},
        {"a tool the program lacks", ID_AUDIO_CD_RIPPER, [](CommandState& s) { s.bSoundRecorder = true; }, false,
         false},
        {"web site, with or without an address", ID_HELP_WEBSITE, [](CommandState&) {}, true, false},
        {"templates page, with or without an address", ID_HELP_TEMPLATES, [](CommandState&) {}, true, false},
    };
    // Only the enabled and checked flags of the result are compared; the label names the failing
    // row.
    for (const Case& c : cases) {
        CommandState state;
        c.set(state);
        const CommandUpdate update = GetCommandUpdate(c.nId, state);
        EXPECT_EQ(update.bEnabled, c.bEnabled) << c.pszWhat;
        EXPECT_EQ(update.bChecked, c.bChecked) << c.pszWhat;
    }
}
