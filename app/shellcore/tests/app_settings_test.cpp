// The settings sections: a first start, the rules applied while loading, saving and resetting.
#include "shellcore/app_settings.h"
#include "shellcore/photo_cache.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_archive.h"

#include "settings_fixture.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Points XDG_CACHE_HOME at a scratch cache folder so the default temporary folder is made there.
// The member sets the variable before SetUp runs, and SetUp then creates the folder.
class AppSettings : public SettingsTest {
protected:
    void SetUp() override { fs::create_directories(m_folder / "cache"); }

    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_folder / "cache").c_str()};

    // EnumValues returns false on success here, and the tests compare the names in the order it
    // returns them.
    std::vector<std::string> ValueNames(const std::string& key)
    {
        std::vector<std::string> names;
        EXPECT_FALSE(m_store.EnumValues("Software\\Lumivane\\" + key, names)) << key;
        return names;
    }
    // Writes nBytes zero bytes and returns the full path; the music filters below judge files by
    // their size.
    std::string File(const std::string& name, size_t nBytes)
    {
        std::ofstream(m_folder / name, std::ios::binary) << std::string(nBytes, '\0');
        return (m_folder / name).string();
    }
};

// On a first start the Settings section and the others are not written, and the Transition values
// appear in Save's order, with the seven flags last.
TEST_F(AppSettings, FirstStartWritesOnlyTransitionAndGeneral)
{
    CAppSettings settings;
    EXPECT_EQ(settings.LoadAll(), 1);

    std::vector<std::string> sections;
    ASSERT_FALSE(m_store.EnumSubKeys("Software\\Lumivane", sections));
    EXPECT_EQ(sections, (std::vector<std::string>{"Transition", "General"}));
    EXPECT_EQ(ValueNames("Transition"),
              (std::vector<std::string>{"DurationOne", "DurationTwo", "BackgroundColor", "DurationType",
                                        "PlayOverCurrentSong", "BackgroundMusic", "TransitionName", "AutoPanZoom",
                                        "MusicFadeInOut", "MusicRandOrder", "ShowTooltips", "EmptySubsetIsValid",
                                        "ShowTransSubsetInList", "ContinueAfterPanZoom"}));
    EXPECT_EQ(Stored("Transition", "BackgroundMusic"),
              SettingsValue::Binary(StoreStringArray({GetDefaultMusicPath()})));
    EXPECT_EQ(Stored("Transition", "TransitionName"), SettingsValue::Binary(StoreStringArray({})));
    EXPECT_EQ(Stored("Transition", "DurationOne"), SettingsValue::Dword(2));
    EXPECT_EQ(ValueNames("General").size(), 12u);
    EXPECT_EQ(Stored("General", "MenuBkMusic"), SettingsValue::Binary(StoreStringArray({GetDefaultMusicPath()})));
    EXPECT_EQ(Stored("General", "PlaybackMode"), SettingsValue::Dword(2));
    // The temporary folder defaults to the cache folder and is made.
    EXPECT_EQ(settings.m_general.m_strTempFolder, (m_folder / "cache/Lumivane").string());
    EXPECT_TRUE(fs::is_directory(m_folder / "cache/Lumivane"));
    // With no Settings section stored, the constructor's maximized default stands.
    EXPECT_EQ(settings.m_window.m_bMaximized, 1);
}

// The limits are 30720 bytes for .mp3 and 307200 for .wav, in either case of extension. A file at
// the limit is kept, one byte below it is dropped, and a missing file is dropped too.
TEST_F(AppSettings, MusicListsKeepFilesLargeEnoughToPlay)
{
    const std::vector<std::string> stored{
        File("kept.mp3", 30720),  File("small.mp3", 30719),         File("short.WAV", 307199),
        File("long.Wav", 307200), (m_folder / "gone.mp3").string(),
    };
    Store("Transition", "BackgroundMusic", SettingsValue::Binary(StoreStringArray(stored)));
    Store("General", "MenuBkMusic", SettingsValue::Binary(StoreStringArray(stored)));
    CAppSettings settings;
    settings.LoadAll();
    const std::vector<std::string> kept{stored[0], stored[3]};
    EXPECT_EQ(settings.m_transition.m_listBackgroundMusic, kept);
    EXPECT_EQ(settings.m_general.m_listMenuBkMusic, kept);
    // Only memory changes: the stored list stays until the section is saved.
    EXPECT_EQ(Stored("Transition", "BackgroundMusic"), SettingsValue::Binary(StoreStringArray(stored)));
}

// A stored empty list is kept empty and Load writes nothing else. Only when the value is absent
// does Load write the default path back.
TEST_F(AppSettings, AStoredEmptyMenuListStaysEmptyWhileAMissingOneIsWrittenAnew)
{
    Store("General", "MenuBkMusic", SettingsValue::Binary(StoreStringArray({})));
    CGeneralSettings general;
    general.Load();
    EXPECT_TRUE(general.m_listMenuBkMusic.empty());
    EXPECT_EQ(ValueNames("General"), std::vector<std::string>{"MenuBkMusic"});

    ASSERT_FALSE(m_store.DeleteValue("Software\\Lumivane\\General", "MenuBkMusic"));
    general.Load();
    EXPECT_EQ(Stored("General", "MenuBkMusic"), SettingsValue::Binary(StoreStringArray({GetDefaultMusicPath()})));
}

TEST_F(AppSettings, WindowPlacementLimitsAndTheAlwaysMaximizedRule)
{
    // Each case stores some values, loads them, and compares every loaded field with the expected
    // settings plus the stored last folder.
    struct Case {
        std::vector<std::pair<std::string, int32_t>> stored;
        CWindowSettings expected;
    };
    CWindowSettings limits;
    limits.m_nExploreBarHeight = 148;
    limits.m_nShellTreeWidth = 270;
    limits.m_nWidth = 800;
    limits.m_nFileListSortType = 4;
    // Case one: a bar height of 99 and a tree width of 269 return to the defaults 148 and 270,
    // while the width of 800 survives. Case two: Maximized = 0 discards X, Width and the message
    // flag, but not the sort type. Case three: X = -10 discards the bar height of 300.
    const Case cases[] = {
        {{{"ExploreBarHeight", 99}, {"ShellTreeWidth", 269}, {"Width", 800}, {"FileListSortType", 4}}, limits},
        {{{"Maximized", 0}, {"X", 5}, {"Width", 640}, {"HideFullScreenPreviewMessage", 1}, {"FileListSortType", 4}},
         [] {
             CWindowSettings s;
             s.m_nFileListSortType = 4; // read after the placement is put back
             return s;
         }()},
        {{{"X", -10}, {"ExploreBarHeight", 300}}, CWindowSettings()},
    };
    for (const Case& c : cases) {
        // The key is removed between cases so no value leaks into the next one.
        if (m_store.KeyExists("Software\\Lumivane\\Settings")) {
            ASSERT_FALSE(m_store.DeleteKey("Software\\Lumivane\\Settings"));
        }
        Store("Settings", "LastFolder", SettingsValue::Sz("/photos"));
        for (const auto& [name, value] : c.stored)
            Store("Settings", name, SettingsValue::Dword(static_cast<uint32_t>(value)));
        CWindowSettings window;
        window.Load();
        CWindowSettings expected = c.expected;
        expected.m_strLastFolder = "/photos";
        EXPECT_EQ(std::tie(window.m_bMaximized, window.m_nX, window.m_nY, window.m_nWidth, window.m_nHeight,
                           window.m_nExploreBarHeight, window.m_nShellTreeWidth, window.m_bHideFullScreenPreviewMessage,
                           window.m_nFileListSortType, window.m_strLastFolder),
                  std::tie(expected.m_bMaximized, expected.m_nX, expected.m_nY, expected.m_nWidth, expected.m_nHeight,
                           expected.m_nExploreBarHeight, expected.m_nShellTreeWidth,
                           expected.m_bHideFullScreenPreviewMessage, expected.m_nFileListSortType,
                           expected.m_strLastFolder));
    }
}

TEST_F(AppSettings, SubtitleFontTakesOnlyValuesItKnows)
{
    // Sizes 15 and 65 become 32 while 16 and 64 are kept; an unknown or empty charset becomes
    // iso-8859-1, while Big5 is kept.
    struct Case {
        int32_t nStoredSize;
        const char* pszCharset;
        int nSize;
        const char* pszExpectedCharset;
    } cases[] = {
        {15, "klingon", 32, "iso-8859-1"},
        {65, "", 32, "iso-8859-1"},
        {16, "iso-8859-1", 16, "iso-8859-1"},
        {64, "Big5", 64, "Big5"},
    };
    for (const Case& c : cases) {
        Store("SubtitleFont", "FontSize", SettingsValue::Dword(static_cast<uint32_t>(c.nStoredSize)));
        Store("SubtitleFont", "Charset", SettingsValue::Sz(c.pszCharset));
        // The font file does not exist, and that does not stop the size and charset from loading.
        Store("SubtitleFont", "FontFileName", SettingsValue::Sz("/no/such/font.otf"));
        CSubtitleFontSettings subtitle;
        subtitle.Load();
        EXPECT_EQ(subtitle.m_font.Get_nFontSize(), c.nSize) << c.nStoredSize;
        EXPECT_EQ(subtitle.m_font.Get_strCharset(), c.pszExpectedCharset) << c.pszCharset;
    }
}

TEST_F(AppSettings, ATempFolderThatCannotBeMadeFallsBackInMemoryOnly)
{
    // A folder under a plain file can never be made.
    const std::string strBad = File("plain-file", 1) + "/Temp";
    Store("General", "TempFolder", SettingsValue::Sz(strBad));
    Store("General", "MenuBkMusic", SettingsValue::Binary(StoreStringArray({})));
    CGeneralSettings general;
    general.Load();
    // The default replaces the bad folder in memory, but the stored value stays untouched. A
    // folder not yet made still counts as usable when it can be created.
    EXPECT_EQ(general.m_strTempFolder, CGeneralSettings::GetDefaultTempFolder());
    EXPECT_EQ(Stored("General", "TempFolder"), SettingsValue::Sz(strBad));
    EXPECT_TRUE(CGeneralSettings::IsUsableTempFolder((m_folder / "not/yet/made").string()));
}

TEST_F(AppSettings, FilterTransitionSubsetDropsUnknownNames)
{
    // Registers id 7 under this exact spelling only.
    CDVDImage::GetTransIDManager().SetTransID(7, "Known[TransitionLib]");
    CTransitionSettings transition;
    transition.m_bEmptySubsetIsValid = 1;
    transition.m_listTransitionName = {"Gone[Plugin]", "Known[TransitionLib]", "known[transitionlib]"};
    transition.FilterTransitionSubset();
    // The unknown name and the differently cased one are dropped. The list is not empty, so the
    // flag stays 1.
    EXPECT_EQ(transition.m_listTransitionName, std::vector<std::string>{"Known[TransitionLib]"});
    EXPECT_EQ(transition.m_bEmptySubsetIsValid, 1);

    transition.m_listTransitionName = {"Gone[Plugin]"};
    transition.FilterTransitionSubset();
    EXPECT_TRUE(transition.m_listTransitionName.empty());
    EXPECT_EQ(transition.m_bEmptySubsetIsValid, 0);

    // A subset chosen empty stays a valid choice.
    transition.m_bEmptySubsetIsValid = 1;
    transition.FilterTransitionSubset();
    EXPECT_EQ(transition.m_bEmptySubsetIsValid, 1);
}

TEST_F(AppSettings, ResetToDefaultsDeletesTheStoredSectionsButKeepsTheLanguage)
{
    CAppSettings settings;
    settings.LoadAll();
    settings.m_window.Save();
    settings.m_recorder.Save();
    Store("Recent File List", "File1", SettingsValue::Sz("/a.lmv"));
    Store("", "LangIniFile", SettingsValue::Sz("lang_eng.ini"));
    // Every stored section is deleted, as is every value at the top key except LangIniFile; the
    // settings in memory are left as they were loaded.
    settings.ResetToDefaults();
    std::vector<std::string> sections;
    m_store.EnumSubKeys("Software\\Lumivane", sections);
    EXPECT_TRUE(sections.empty());
    EXPECT_EQ(ValueNames(""), std::vector<std::string>{"LangIniFile"});
    EXPECT_EQ(settings.m_window.m_nWidth, 1024); // what was loaded stays in force
}

// A hand-edited value other than 0 and 1 burns with the Brevanta engine, and still becomes its own
// value when the engine is switched to.
TEST_F(AppSettings, TheBurningEngineByItsStoredValue)
{
    const struct {
        int32_t nStored;
        EBurningEngine eRead;
        bool bSwitched;
    } cases[] = {
        {0, EBurningEngine::Integrated, true},
        {1, EBurningEngine::Brevanta, false},
        {2, EBurningEngine::Brevanta, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStored);
        CRecorderSettings recorder;
        // SwitchToBrevantaEngine always sets the value to 1. It returns true when the value was
        // not 1 before, and saves only then; when nothing is saved, Load reads the default 0.
        recorder.m_nBrevantaBurningEngine = c.nStored;
        EXPECT_EQ(recorder.GetBurningEngine(), c.eRead);
        EXPECT_EQ(recorder.SwitchToBrevantaEngine(), c.bSwitched);
        EXPECT_EQ(recorder.m_nBrevantaBurningEngine, 1);
        CRecorderSettings stored;
        stored.Load();
        EXPECT_EQ(stored.m_nBrevantaBurningEngine, c.bSwitched ? 1 : 0) << "saved only when it changed";
        // Clears the stored section so each case starts from nothing.
        m_store.DeleteKey("Software\\Lumivane\\Recorder");
    }
}

TEST_F(AppSettings, ApplyToProjectAndToAlbum)
{
    CAppSettings settings;
    settings.m_general.m_strTempFolder = (m_folder / "temp").string();
    settings.m_general.m_tvOptions.bPAL = 1;
    settings.m_general.m_nPlaybackMode = 3;
    settings.m_general.m_listMenuBkMusic = {"/m.mp3"};
    settings.m_recorder.m_nCDWritingMode = 2;
    CDVDProject project;
    project.Put_bDirty(1);
    // The project is made the global one for the call and is cleared again only after the photo
    // cache thread has stopped.
    CDVDProject::SetGlobalDVDProject(&project);
    // ApplyToProject copies the temporary folder, the TV system, the play mode, the CD writing
    // mode and the menu music into the project. It also clears the project's dirty flag and marks
    // its menu for encoding again.
    EXPECT_EQ(settings.ApplyToProject(project), 1);
    EXPECT_EQ(project.Get_strTempFilePathBase(), settings.m_general.m_strTempFolder);
    EXPECT_EQ(CDVDProject::g_m_strAppTempPathBase, settings.m_general.m_strTempFolder);
    GetPhotoCache().CheckVersionFile(); // the program's photo cache lies in the temporary folder too
    GetPhotoCache().StopThread();
    CDVDProject::SetGlobalDVDProject(nullptr);
    EXPECT_TRUE(fs::exists(m_folder / "temp" / "PhotosCache" / "pc_info.bin"));
    EXPECT_EQ(project.Get_bPAL(), 1);
    EXPECT_EQ(project.GetOptionsData()->optDiskMenuData.nPlayMode, 3);
    EXPECT_EQ(project.GetOptionsData()->optRecorderData.nCDWritingMode, 2);
    EXPECT_EQ(project.GetOrbelleBackgroundMusic(), settings.m_general.m_listMenuBkMusic);
    EXPECT_EQ(project.Get_bDirty(), 0);
    EXPECT_EQ(project.Get_bMenuEncodeDirty(), 1);

    settings.m_transition.m_nDurationOne = 5;
    settings.m_transition.m_clrBackground = 0x123456;
    settings.m_transition.m_bAutoPanZoom = 0;
    CDVDAlbumImage album(&project);
    // ApplyToAlbum passes each value on; this checks the duration, the background colour and the
    // pan-zoom flag.
    settings.m_transition.ApplyToAlbum(album);
    EXPECT_EQ(album.Get_nOneDuration(-1), 5);
    EXPECT_EQ(album.Get_clrBackground(), 0x123456u);
    EXPECT_EQ(album.Get_bAutoPanZoom(), 0);
}

} // namespace
