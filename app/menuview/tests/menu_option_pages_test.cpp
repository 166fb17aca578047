/*
 * Tests for the background, music and navigation option pages of the menu view. Each test builds a
 * page on the fixture's project, drives its controls or its On handlers directly, and then checks
 * the project, the registry's General key and the page's controls. ScriptedChooser and
 * ScriptedBoxes replace the file dialog and the message boxes for the length of a scope: each
 * installs a handler in its constructor and clears it in its destructor, so no real dialog opens.
 * The music tests also cover the size rule for music files, a play-time label driven by an
 * injected clock, and the duration radio buttons.
 */
#include "menu_view_fixture.h"

#include "menuview/menu_background_page.h"
#include "menuview/menu_file_list.h"
#include "menuview/menu_music_page.h"
#include "menuview/orbelle_navigator.h"

#include "ui/ctrl_id.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "core/messages.h"

#include "shellcore/registry.h"

#include "draw/dc.h"
#include "draw/surface.h"

#include "testsupport/fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Looks the control up by its ID under the page and casts it. The result is null when no widget
// has that ID or it is not a T, so callers that dereference it rely on the page having built that
// control.
template <class T>
T* Ctrl(const QWidget& page, int nId)
{
    return qobject_cast<T*>(ui::FindCtrl(&page, nId));
}

// Reads one string value from the General key through a fresh registry object. When the key cannot
// be opened, or the read leaves the value unset, the empty string comes back, so an absent value
// and an empty one look alike.
std::string GeneralValue(const char* pszName)
{
    CXKRegistry registry(0, 1, 0, 0);
    std::string value;
    if (registry.OpenKey("General") == 1)
        registry.Read(pszName, value);
    return value;
}

// Same as GeneralValue, but for the MenuBkMusic list that the music page stores. A key that cannot
// be opened gives an empty list.
std::vector<std::string> StoredMenuMusic()
{
    CXKRegistry registry(0, 1, 0, 0);
    std::vector<std::string> music;
    if (registry.OpenKey("General") == 1)
        registry.Read("MenuBkMusic", music);
    return music;
}

// Texts of the list's rows in row order, so they can be compared with the project's vectors.
std::vector<std::string> Entries(const QListWidget* pList)
{
    std::vector<std::string> entries;
    for (int i = 0; i < pList->count(); ++i)
        entries.push_back(pList->item(i)->text().toStdString());
    return entries;
}

// Answers the file dialog with these files (none: cancelled) and restores the real dialog.
class ScriptedChooser {
public:
    // Every call to the menu file chooser during this object's life returns the same answer,
    // whatever parent, folder or filter is passed in.
    explicit ScriptedChooser(std::optional<ChosenFiles> answer)
    {
        SetMenuFileChooser([answer](QWidget*, const std::string&, const std::string&) { return answer; });
    }
    // An empty function puts the normal chooser back, even if another ScriptedChooser is still
    // alive.
    ~ScriptedChooser() { SetMenuFileChooser({}); }
};

// Records each message box the code under test asks for instead of showing it, from construction
// until destruction, when the default handler is restored.
class ScriptedBoxes {
public:
    ScriptedBoxes()
    {
        // The handler captures this, so the object must stay where it was built while the handler
        // is installed.
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box); });
    }
    ~ScriptedBoxes() { ui::SetMessageBoxHandler({}); }
    // Requests in the order they were made; tests read the caption and the text from them.
    std::vector<ui::BoxRequest> m_boxes;
};

using MenuBackgroundPageTest = MenuViewTest;

TEST_F(MenuBackgroundPageTest, AddingSelectsAndKeysTheLastFileAndACancelKeepsEverything)
{
    LayOutMenu(1);
    const std::string a = (m_scratch / "a.png").string();
    const std::string b = (m_scratch / "b.png").string();
    menutest::WritePicture(a, 64, 48, 0x000000FF);
    menutest::WritePicture(b, 64, 48, 0x0000FF00);
    CMenuBackgroundPage page(&m_project);
    auto* pList = Ctrl<QListWidget>(page, CMenuBackgroundPage::IDC_LIST);
    {
        // The chooser answers with both files from the scratch folder. It is removed at the
        // closing brace, so the later cancel uses its own answer.
        const ScriptedChooser chooser(ChosenFiles{m_scratch.Path().string(), {a, b}});
        page.OnAdd();
    }
    EXPECT_EQ(Entries(pList), (std::vector<std::string>{a, b}));
    EXPECT_EQ(m_project.GetOrbelleBackgroundImages(), Entries(pList));
    // With two files added, the selection lands on the last one, row 1.
    EXPECT_EQ(pList->currentRow(), 1);
    // The stored value is the chooser's folder, not the path of either file.
    EXPECT_EQ(GeneralValue("LastPhotoPath"), m_scratch.Path().string());
    EXPECT_EQ(m_project.Get_bMenuEncodeDirty(), 1);
    // The second is the key picture: the menu built again shows it as its background.
    g_DVDMenu.ParseMenu(0);
    CDrawSurface drawn(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight);
    CDrawDC dc(drawn);
    g_DVDMenu.Draw(&dc, true);
    // Pixel (4, 4) of the 4-byte-per-pixel surface: row 4 starts 4 strides in, and column 4 is 16
    // bytes along that row.
    const uint8_t* pCorner = drawn.Data() + 4 * drawn.Stride() + 4 * 4; // blue, green, red
    // High green and low red match b's colour rather than a's, so the key picture is the last one
    // added.
    EXPECT_GT(pCorner[1], 200);
    EXPECT_LT(pCorner[2], 50);

    // A null answer stands for a cancelled dialog. This chooser stays installed until the end of
    // the test.
    const ScriptedChooser cancelled(std::nullopt);
    page.OnAdd();
    EXPECT_EQ(pList->count(), 2);
    EXPECT_EQ(GeneralValue("LastPhotoPath"), m_scratch.Path().string());
}

TEST_F(MenuBackgroundPageTest, DeletingSelectsTheEntryNowInPlaceAndTheLastDisablesDelete)
{
    m_project.GetOrbelleBackgroundImages() = {"a.jpg", "b.jpg", "c.jpg"};
    CMenuBackgroundPage page(&m_project);
    auto* pList = Ctrl<QListWidget>(page, CMenuBackgroundPage::IDC_LIST);
    auto* pDelete = Ctrl<QPushButton>(page, CMenuBackgroundPage::IDC_DELETE);
    // Deleting the last row moves the selection up to the row that is now at the end, row 1.
    pList->setCurrentRow(2);
    page.OnDelete();
    EXPECT_EQ(m_project.GetOrbelleBackgroundImages(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(pList->currentRow(), 1);
    // Deleting row 0 twice removes a.jpg, then b.jpg, which has moved into row 0.
    pList->setCurrentRow(0);
    page.OnDelete();
    page.OnDelete();
    EXPECT_TRUE(m_project.GetOrbelleBackgroundImages().empty());
    EXPECT_FALSE(pDelete->isEnabled());
}

// Adds only a helper for MP3 files of a chosen size; everything else comes from MenuViewTest.
class MenuMusicPageTest : public MenuViewTest {
protected:
    // An MP3 cut to exactly nBytes: still decodable, so that only its size decides.
    fs::path Mp3OfSize(const std::string& name, uintmax_t nBytes)
    {
        const fs::path path = testsupport::MakeTone(m_scratch / name, 3.0);
        fs::resize_file(path, nBytes);
        return path;
    }
};

// Cases sit on both sides of each limit: MP3 and WMA need more than 30720 bytes, and WAV needs
// more than 307200. The uppercase .WAV at 307200 is refused, which shows the extension is matched
// without regard to case.
TEST(MusicFileSizeTest, OnlyFilesAboveTheLimitOfTheirKindAreTaken)
{
    const struct {
        const char* path;
        uintmax_t nSize;
        bool bTaken;
    } cases[] = {
        {"a.mp3", 30720, false}, {"a.mp3", 30721, true},   {"a.wma", 30721, true},
        {"a.wav", 30721, false}, {"a.WAV", 307200, false}, {"a.wav", 307201, true},
    };
    // The streamed path and size name the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(IsMusicFileSizeAcceptable(c.path, c.nSize), c.bTaken) << c.path << " " << c.nSize;
}

TEST_F(MenuMusicPageTest, AddingRefusesSmallFilesAndStoresTheListAsTheDefaultMusic)
{
    // small is exactly at the MP3 limit and is refused; good is one byte over and is taken.
    const fs::path small = Mp3OfSize("small.mp3", 30720);
    const fs::path good = Mp3OfSize("good.mp3", 30721);
    CMenuMusicPage page(&m_project);
    auto* pList = Ctrl<QListWidget>(page, CMenuMusicPage::IDC_LIST);
    ScriptedBoxes boxes;
    {
        const ScriptedChooser chooser(ChosenFiles{m_scratch.Path().string(), {small.string(), good.string()}});
        page.OnAdd();
    }
    // Only the refused file raises a box, and the box's text names that file.
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].caption, "Invalid File");
    EXPECT_NE(boxes.m_boxes[0].text.find(small.string()), std::string::npos);
    // The page's list, the project's music and the registry's MenuBkMusic are kept equal after
    // each change.
    EXPECT_EQ(Entries(pList), (std::vector<std::string>{good.string()}));
    EXPECT_EQ(m_project.GetOrbelleBackgroundMusic(), Entries(pList));
    EXPECT_EQ(StoredMenuMusic(), Entries(pList));

    page.OnTrackImported(small.string()); // refused: the selection stays
    EXPECT_EQ(pList->currentRow(), 0);
    EXPECT_EQ(boxes.m_boxes.size(), 2u);
    page.OnTrackImported(good.string()); // a track from the audio CD import
    // The same file is accepted a second time, so the list holds good twice and the new row 1 is
    // selected.
    EXPECT_EQ(pList->currentRow(), 1);
    EXPECT_EQ(StoredMenuMusic(), Entries(pList));
    // Each delete writes the shortened list back to the registry; the second delete leaves it
    // empty.
    page.OnDelete();
    EXPECT_EQ(StoredMenuMusic(), Entries(pList));
    page.OnDelete();
    EXPECT_TRUE(StoredMenuMusic().empty());
    EXPECT_FALSE(Ctrl<QPushButton>(page, CMenuMusicPage::IDC_PLAY)->isEnabled());
}

TEST_F(MenuMusicPageTest, ThePlayButtonCountsTheTimePlayed)
{
    // SDL's dummy audio driver lets playback start even where no sound device exists.
    const testsupport::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // Two hundred seconds of silence, mono at 8 kHz and 8 kbit/s, which gives the 03:20 total
    // shown below.
    const fs::path music = testsupport::Ffmpeg(
        m_scratch / "long.mp3", {"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", "200", "-b:a", "8k"});
    m_project.GetOrbelleBackgroundMusic() = {music.string()};
    uint32_t nNow = 1000;
    // The third argument is the page's clock. Returning nNow lets the test move time by hand
    // instead of waiting.
    CMenuMusicPage page(&m_project, nullptr, [&nNow] { return nNow; });
    auto* pPlay = Ctrl<QPushButton>(page, CMenuMusicPage::IDC_PLAY);

    page.StartPlay();
    ASSERT_TRUE(page.IsPlaying());
    // StartPlay read 1000, so 5000 more is five seconds played: 00:05 of the 200-second file,
    // shown as 03:20.
    nNow += 5000;
    page.ShowPlayTime();
    EXPECT_EQ(pPlay->text().toStdString(), "Stop[00:05/03:20]");

    ui::SendMessage(&page, 0x589, 0, 0); // the choose-menu page was hidden
    EXPECT_FALSE(page.IsPlaying());
    EXPECT_EQ(pPlay->text().toStdString(), "Play");
}

TEST_F(MenuViewTest, DurationChoiceGoesIntoTheProject)
{
    CMenuMusicPage page(&m_project);
    Ctrl<QRadioButton>(page, CMenuMusicPage::IDC_AS_MUSIC)->click();
    EXPECT_EQ(m_project.GetOptionsData()->optDiskMenuData.bFixedDuration, 0);
    EXPECT_FALSE(Ctrl<QLineEdit>(page, CMenuMusicPage::IDC_SECONDS)->isEnabled());
    // Choosing a fixed duration enables the seconds field again, so the typed digit reaches it.
    Ctrl<QRadioButton>(page, CMenuMusicPage::IDC_FIXED)->click();
    QTest::keyClicks(Ctrl<QLineEdit>(page, CMenuMusicPage::IDC_SECONDS), "5");
    EXPECT_EQ(m_project.GetOptionsData()->optDiskMenuData.bFixedDuration, 1);
    EXPECT_EQ(m_project.GetOptionsData()->optDiskMenuData.dwDVDMenuDuration, 405u);
}

TEST_F(MenuViewTest, NavigationShowsThePlayModeModuloFourAndFollowsUseMenu)
{
    _DISKMENU_OPTIONS_DATA& menu = m_project.GetOptionsData()->optDiskMenuData;
    // 5 lies outside the combo's four entries. The page shows 5 modulo 4, which is index 1, and
    // must not write that back.
    menu.nPlayMode = 5;
    COrbelleNavigator page(&m_project);
    auto* pUse = Ctrl<QCheckBox>(page, COrbelleNavigator::IDC_USE_MENU);
    auto* pMode = Ctrl<QComboBox>(page, COrbelleNavigator::IDC_PLAY_MODE);
    auto* pSlideshow = Ctrl<QCheckBox>(page, COrbelleNavigator::IDC_PLAY_SLIDESHOW);
    EXPECT_EQ(pMode->currentIndex(), 1);

    // The main window hears of it: the disc size estimate leaves the menu out.
    int nContentChanges = 0;
    // Counts the messages numbered 1985 that reach this window, which is registered as the
    // project's main window below.
    const HWND hMain = CreateMessageWindow(0, [&nContentChanges](CMessage& message) {
        nContentChanges += message.nMessage == 1985 ? 1 : 0;
        return LRESULT{0};
    });
    CDVDProject::SetGlobalMainHWnd(hMain);
    // Dirty is cleared first, so the assert below shows that unticking the box is what sets it.
    m_project.Put_bDirty(0);
    pUse->click();
    // Delivers the posted messages before the window is unregistered and destroyed.
    PumpMessages();
    CDVDProject::SetGlobalMainHWnd(0);
    DestroyMessageWindow(hMain);
    EXPECT_EQ(nContentChanges, 1);
    EXPECT_EQ(menu.bUseDVDMenu, 0);
    EXPECT_TRUE(m_project.Get_bDirty());
    EXPECT_FALSE(pMode->isEnabled());
    EXPECT_FALSE(pSlideshow->isEnabled());

    // Ticking the box again and then setting the option to 0 directly shows that the reload after
    // message 2047 follows the project's value, not the box.
    pUse->click();
    menu.bUseDVDMenu = 0;
    ui::SendMessage(&page, 2047, 0, 0);
    EXPECT_FALSE(pMode->isEnabled());
    EXPECT_TRUE(pSlideshow->isEnabled());
    EXPECT_EQ(menu.nPlayMode, 5); // showing a value writes nothing back
}

} // namespace
