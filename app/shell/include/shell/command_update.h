// Which menu commands of the main window are enabled and checked. The window gathers what the rules
// look at into a CommandState; the rules themselves are a pure function of it.
#pragma once

#include "korrin/output_codes.h"

#include <string>

struct CommandState {
    // The organize step's pages.
    bool bPhotoPageVisible = false;
    int nPhotoItems = 0;
    int nPhotoSelected = 0;
    bool bOrganizePageVisible = false;
    bool bAlbumSelected = false;       // the album list has a selection
    bool bAlbumPreviewable = false;    // ... and it is a photo album with at least one photo
    bool bOptionsPageVisible = false;  // the album options page
    bool bAlbumHasActivePhoto = false; // the selected photo album has an active photo
    bool bPreviewRunning = false;      // a slideshow or disc-menu preview plays
    int nBurnOptionPage = -1;          // the burn view's current option page
    // The window and the project.
    int nStep = -1;
    int nTVAspect = 0;
    int nPhotoScaleMode = 0;
    _EmOutputType outputType = _EmOutputType::DVD;
    int nActiveGroupIndex = -1; // the active profile group's index in the manager
    int nGroupCount = 0;
    std::string strLangIniFile;       // the language settings' "LangIniFile"
    std::string strLanguage;          // the language settings' "language"
    std::string strLanguageEntryFile; // the file of the one language-table entry
    int nRecentFiles = 0;
    // What the program has: the Tools menu's dialogs.
    bool bAudioCDRipper = false;
    bool bSoundRecorder = false;
};

// The sets of one-of choices: a command of a set shows a radio mark, the others a check mark.
enum class ERadioSet { None, TVAspect, PhotoScale, Output, Step, OptionPage };

struct CommandUpdate {
    bool bEnabled = true;
    bool bChecked = false;
    bool bCheckable = false;
    ERadioSet eRadioSet = ERadioSet::None;
};

// The update of a command id; commands without a rule are enabled and not checkable.
CommandUpdate GetCommandUpdate(int nId, const CommandState& state);
