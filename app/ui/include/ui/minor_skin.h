// The pages' and dialogs' skin: nineteen dialog button bars, the misc bitmaps and image lists, the hint
// backgrounds, the output-format pictures and the album list box's pictures, read from the skin file
// "<program folder>/skins/<file>".
//
// The program makes one CMinorSkin after its QApplication (the bars are widgets), loads it before the
// main skin and again after a language change; the bars change in place, so the dialogs that show them
// keep them.
#pragma once

#include "ui/cool_button_bar.h"
#include "ui/skin_album_list.h"
#include "ui/skin_format_group.h"
#include "ui/skin_hint_bitmaps.h"
#include "ui/skin_misc_bitmaps.h"

#include <string>

class CMinorSkin {
public:
    CMinorSkin();
    ~CMinorSkin();
    CMinorSkin(const CMinorSkin&) = delete;
    CMinorSkin& operator=(const CMinorSkin&) = delete;

    // Loads the misc bitmaps and the output-format pictures, frees the hint backgrounds (they load again
    // when asked for), reads the album list's pictures and gives every dialog bar its strips, buttons and
    // tooltips (bReload: the bars keep which buttons are disabled). A file that cannot be read is logged.
    void LoadSkin(const std::string& programFolder, const std::string& skinFile, bool bReload);
    void ReloadSkin(const std::string& programFolder, const std::string& skinFile)
    {
        LoadSkin(programFolder, skinFile, true);
    }

    const std::string& GetProgramFolder() const { return m_programFolder; }
    const std::string& GetSkinFileName() const { return m_skinFileName; }

private:
    std::string m_programFolder;
    std::string m_skinFileName;

public:
    CSkinHintBitmaps m_hintBitmaps{this};
    CSkinMiscBitmaps m_miscBitmaps{this};
    CSkinFormatGroup m_formatGroup{this};
    CSkinAlbumList m_albumList{this};

    // The dialog bars, after their skin entries; the three entries that two dialogs show each make two bars.
    CCoolButtonBar m_albumPreviewPlayBeginButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_albumPreviewPlayCurrentButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_albumPreviewStopButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_photoEditNavigatorButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_transMusicAudioMatchButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_transMusicSlideDurationResetButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_transMusicTransOperButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_burnPageBrowserButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_burnPageLoadEjectButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_audioTrimButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_encodeButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_browseMenuTemplateButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_photoEditPreviewPlayButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_photoEditPreviewStopButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_photoEditResetButton{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_photoEditResetButton2{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_videoClipsToolbar{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_albumPreviewPlayBeginButton2{CCoolButtonBar::kMaxDialogBarButtons};
    CCoolButtonBar m_albumPreviewStopButton2{CCoolButtonBar::kMaxDialogBarButtons};
};

// The program's minor skin while one exists (the last one made); null otherwise.
CMinorSkin* GetSkinManager();
