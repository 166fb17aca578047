/*
 * Decides, from a command id and a snapshot of window state, whether the command is enabled and
 * whether and how it is checked. The helpers in the anonymous namespace test the snapshot, and
 * Enabled, Checked and Chosen build the result; Chosen also names the radio set that the item
 * belongs to. GetCommandUpdate tries the id ranges first, then the single ids, and an id it does
 * not list gets a default-built update.
 */
#include "shell/command_update.h"

#include "shell/command_ids.h"

#include <strings.h>

namespace {

bool SameText(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Photo commands need the photo page shown; with it hidden they are off, whatever the counts say.
bool Selection(const CommandState& s)
{
    return s.bPhotoPageVisible && s.nPhotoSelected >= 1;
}
bool Items(const CommandState& s)
{
    return s.bPhotoPageVisible && s.nPhotoItems >= 1;
}
bool One(const CommandState& s)
{
    return s.bPhotoPageVisible && s.nPhotoSelected == 1;
}
// The options page's album photo stands in for the photo list when the photo page is hidden.
bool OptionsPhoto(const CommandState& s)
{
    return s.bOptionsPageVisible && s.bAlbumHasActivePhoto;
}
// With the photo page shown, a selected photo enables the command; with it hidden, the options
// page's active album photo does instead.
bool Sprite(const CommandState& s)
{
    return s.bPhotoPageVisible ? Selection(s) : OptionsPhoto(s);
}
bool SpriteOne(const CommandState& s)
{
    return s.bPhotoPageVisible ? One(s) : OptionsPhoto(s);
}
bool Disc(const CommandState& s)
{
    return IsDiscOutputType(s.outputType);
}

CommandUpdate Enabled(bool bEnabled)
{
    return {bEnabled, false, false};
}
// Checked and Chosen set the third field to true and carry the check state; Enabled sets the third
// field to false and leaves the item unchecked.
CommandUpdate Checked(bool bChecked, bool bEnabled = true)
{
    return {bEnabled, bChecked, true};
}
// One of a set of choices.
CommandUpdate Chosen(ERadioSet eSet, bool bChecked, bool bEnabled = true)
{
    return {bEnabled, bChecked, true, eSet};
}

} // namespace

CommandUpdate GetCommandUpdate(int nId, const CommandState& s)
{
    using namespace cmd;
    // Profile group ids wrap around the group list. For example, with nGroupCount 3 and active
    // index 1, the ids FIRST+1, FIRST+4 and FIRST+7 are checked, and only while the output is a
    // video file. The nGroupCount > 0 test keeps the modulo from dividing by zero.
    if (nId >= ID_PROFILE_GROUP_FIRST && nId <= ID_PROFILE_GROUP_LAST)
        return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::VideoFile && s.nGroupCount > 0 &&
                                             (nId - ID_PROFILE_GROUP_FIRST) % s.nGroupCount == s.nActiveGroupIndex);
    if (nId >= ID_FILE_MRU_FIRST && nId <= ID_FILE_MRU_LAST)
        return Enabled(s.nRecentFiles > 0);
    // Only the range's first id can be checked, and only when the language ini file matches the
    // entry's file, ignoring case; every other id in the range stays unchecked.
    if (nId >= ID_LANGUAGE_FIRST && nId <= ID_LANGUAGE_LAST)
        return Checked(nId == ID_LANGUAGE_FIRST && SameText(s.strLangIniFile, s.strLanguageEntryFile));
    switch (nId) {
    case ID_REMOVE_PHOTOS:
    case ID_SELECT_ALL_PHOTOS: return Enabled(Selection(s));
    case ID_REMOVE_ALL_PHOTOS:
    case ID_RANDOMIZE_ORDER: return Enabled(Items(s));
    case ID_ADD_TEXT:
    case ID_CUSTOM_TRANSITION:
    case ID_AUTO_EXPOSURE:
    case ID_ROTATE_CLOCKWISE:
    case ID_ROTATE_COUNTERCLOCKWISE: return Enabled(Sprite(s));
    case ID_SET_THUMBNAIL: return Enabled(SpriteOne(s));
    case ID_DELETE_ALBUM:
    case ID_ALBUM_PROPERTY: return Enabled(s.bOrganizePageVisible && s.bAlbumSelected);
    case ID_ADD_BACKGROUND_MUSIC:
    case ID_MENU_MUSIC:
    case ID_MENU_IMAGES:
    case ID_MENU_LAYOUT:
    case ID_MENU_NAVIGATOR:
    case ID_MENU_PREVIEW_ALL: return Enabled(s.bAlbumSelected);
    case ID_ALBUM_PREVIEW:
    case ID_ALBUM_FULL_SCREEN: return Enabled(s.bOrganizePageVisible && s.bAlbumSelected && s.bAlbumPreviewable);
    // The aspect and scale choices keep their checks but cannot be changed while a preview runs.
    case ID_TV_ASPECT_4_3: return Chosen(ERadioSet::TVAspect, s.nTVAspect == 1, !s.bPreviewRunning);
    case ID_TV_ASPECT_16_9: return Chosen(ERadioSet::TVAspect, s.nTVAspect == 2, !s.bPreviewRunning);
    case ID_TV_ASPECT_NONE: return Chosen(ERadioSet::TVAspect, s.nTVAspect == 0, !s.bPreviewRunning);
    case ID_PHOTO_SCALE_FIT: return Chosen(ERadioSet::PhotoScale, s.nPhotoScaleMode == 0, !s.bPreviewRunning);
    case ID_PHOTO_SCALE_FILL: return Chosen(ERadioSet::PhotoScale, s.nPhotoScaleMode == 1, !s.bPreviewRunning);
    case ID_CREATE_DVD: return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::DVD);
    case ID_CREATE_VCD: return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::VCD);
    case ID_CREATE_SVCD: return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::SVCD);
    case ID_CREATE_BLURAY: return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::BluRay);
    case ID_CREATE_WEB_ALBUM: return Chosen(ERadioSet::Output, s.outputType == _EmOutputType::WebAlbum);
    case ID_VIEW_ORGANIZE: return Chosen(ERadioSet::Step, s.nStep == 0);
    case ID_VIEW_MENU: return Chosen(ERadioSet::Step, s.nStep == 1);
    case ID_VIEW_BURN: return Chosen(ERadioSet::Step, s.nStep == 2);
    // The first three option pages apply to disc outputs and the encode page only to other
    // outputs, so one of the two groups is always disabled.
    case ID_VIEW_FILE_SYSTEM: return Chosen(ERadioSet::OptionPage, s.nBurnOptionPage == 0, Disc(s));
    case ID_VIEW_TV_SYSTEM: return Chosen(ERadioSet::OptionPage, s.nBurnOptionPage == 1, Disc(s));
    case ID_VIEW_RECORDER: return Chosen(ERadioSet::OptionPage, s.nBurnOptionPage == 2, Disc(s));
    case ID_VIEW_ENCODE: return Chosen(ERadioSet::OptionPage, s.nBurnOptionPage == 3, !Disc(s));
    case ID_AUDIO_CD_RIPPER: return Enabled(s.bAudioCDRipper);
    case ID_SOUND_RECORDER: return Enabled(s.bSoundRecorder);
    // Names compare without case, so "english" also checks this item.
    case ID_LANGUAGE_ENGLISH: return Checked(SameText(s.strLanguage, "English"));
    case ID_LANGUAGE_JAPANESE: return Checked(SameText(s.strLanguage, "Janpanese"));
    case ID_LANGUAGE_CHINESE: return Checked(SameText(s.strLanguage, "simpChinese"));
    default: return {};
    }
}
