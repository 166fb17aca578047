/*
 * Loads the skin parts that smaller dialogs use: fixed bitmap sets first, then, if the skin file
 * opens, nineteen button bars described by a table of skin entries and member pointers. Bitmaps
 * are reloaded even when the skin file cannot be read. The most recently built object is kept in a
 * global returned by GetSkinManager, and is cleared on destruction only if it is still current.
 */
#include "ui/minor_skin.h"

#include "skin_reading.h"

namespace {

// The dialog bars in the order they are read, each with its skin entry.
constexpr struct {
    // Entry under //skins/skin_minor/. The reset button and two album preview entries each appear
    // twice, so two bars read the same node.
    const char* entry;
    // Pointer to the member bar that the entry fills, applied to the current object in LoadSkin.
    CCoolButtonBar CMinorSkin::*bar;
} kDialogBars[] = {
    {"album_preview_play_begin_button", &CMinorSkin::m_albumPreviewPlayBeginButton},
    {"album_preview_play_current_button", &CMinorSkin::m_albumPreviewPlayCurrentButton},
    {"album_preview_stop_button", &CMinorSkin::m_albumPreviewStopButton},
    {"photo_edit_navigator_button", &CMinorSkin::m_photoEditNavigatorButton},
    {"trans_music_audio_match_button", &CMinorSkin::m_transMusicAudioMatchButton},
    {"trans_music_slide_duration_reset_button", &CMinorSkin::m_transMusicSlideDurationResetButton},
    {"trans_music_trans_oper_button", &CMinorSkin::m_transMusicTransOperButton},
    {"burn_page_browser_button", &CMinorSkin::m_burnPageBrowserButton},
    {"burn_page_load_eject_button", &CMinorSkin::m_burnPageLoadEjectButton},
    {"audio_trim_button", &CMinorSkin::m_audioTrimButton},
    {"encode_button", &CMinorSkin::m_encodeButton},
    {"browse_menu_template_button", &CMinorSkin::m_browseMenuTemplateButton},
    {"photo_edit_preview_play_button", &CMinorSkin::m_photoEditPreviewPlayButton},
    {"photo_edit_preview_stop_button", &CMinorSkin::m_photoEditPreviewStopButton},
    {"photo_edit_reset_button", &CMinorSkin::m_photoEditResetButton},
    {"photo_edit_reset_button", &CMinorSkin::m_photoEditResetButton2},
    {"video_clips_toolbar", &CMinorSkin::m_videoClipsToolbar},
    {"album_preview_play_begin_button", &CMinorSkin::m_albumPreviewPlayBeginButton2},
    {"album_preview_stop_button", &CMinorSkin::m_albumPreviewStopButton2},
};

CMinorSkin* g_pSkinManager = nullptr;

} // namespace

CMinorSkin::CMinorSkin()
{
    g_pSkinManager = this;
}

CMinorSkin::~CMinorSkin()
{
    if (g_pSkinManager == this)
        g_pSkinManager = nullptr;
}

CMinorSkin* GetSkinManager()
{
    return g_pSkinManager;
}

void CMinorSkin::LoadSkin(const std::string& programFolder, const std::string& skinFile, bool bReload)
{
    m_programFolder = programFolder;
    m_skinFileName = skinFile;
    // Hint bitmaps are freed here rather than reloaded.
    m_miscBitmaps.Load();
    m_hintBitmaps.Free();
    // The combo boxes that draw the output-format pictures never wait for a file.
    m_formatGroup.Free();
    QImage bitmap, thumbnail;
    // Asks for every format picture once, so all of them are in memory before any combo box draws.
    // The images returned are discarded.
    for (int i = 0; i < CSkinFormatGroup::kCount; ++i)
        m_formatGroup.GetBitmap(i, bitmap, thumbnail);
    m_albumList.Load();

    CXMLParse xml;
    // When the skin file does not open, the button bars keep their previous contents.
    if (!ui::skin::OpenSkinFile(xml, programFolder, skinFile))
        return;
    const std::string skinRoot = ui::skin::SkinRoot(xml, programFolder);
    for (const auto& dialogBar : kDialogBars)
        ui::skin::LoadButtonBar(xml, std::string("//skins/skin_minor/") + dialogBar.entry, skinRoot,
                                this->*dialogBar.bar, bReload);
}
