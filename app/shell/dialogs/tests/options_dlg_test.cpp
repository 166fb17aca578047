/*
 * Tests the options dialog and its two pages against a one-album project registered as the global
 * project, with the temp folder pointed at the scratch folder. Accepting the dialog stores the
 * general and transition settings and copies the options into the project, flagging the album for
 * re-encoding only when something changed. The music page checks file sizes against floors when
 * files are added and reports the rest in message boxes. Choosing a folder in the modal browser
 * moves the project's temp base even if the dialog is then cancelled, while the stored settings
 * stay as they were.
 */
#include "dialogs_fixture.h"
#include "modal_driver.h"
#include "shelldialogs/album_defaults_page.h"
#include "shelldialogs/file_prompts.h"
#include "shelldialogs/folder_chooser_dlg.h"
#include "shelldialogs/options_dlg.h"
#include "shelldialogs/temp_folder_page.h"

#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "testsupport/fixtures.h"
#include "ui/ctrl_id.h"
#include "ui/shell_folder_tree.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A file of exactly nSize bytes: the start of the source, or zeros past its end.
fs::path Truncated(const fs::path& source, const fs::path& target, uintmax_t nSize)
{
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::resize_file(target, nSize);
    return target;
}

// The options with a project of one photo album registered as the program's.
class OptionsTest : public DialogTest {
protected:
    // Registers the member project globally so the dialog and pages see it; the destructor clears
    // the registration because the project dies with the fixture.
    OptionsTest()
    {
        m_project.NewProject();
        m_project.AddAlbum(new CDVDAlbumImage(&m_project));
        CDVDProject::SetGlobalDVDProject(&m_project);
        // Later tests compare against this stored value and expect the photo cache to land under
        // the scratch folder.
        GetAppSettings().m_general.m_strTempFolder = m_folder.Path().string();
    }
    ~OptionsTest() override { CDVDProject::SetGlobalDVDProject(nullptr); }

    // MP3 tones made once for the whole program: one long enough to cut to the size floors, one short
    // to play.
    static const fs::path& LongTone()
    {
        // Function-local statics, so each tone is generated once per test program, in the shared
        // scratch folder, and reused by every test.
        static const fs::path tone = testsupport::MakeTone(testsupport::SharedScratchFolder() / "long.mp3", 3.0);
        return tone;
    }
    static const fs::path& ShortTone()
    {
        static const fs::path tone = testsupport::MakeTone(testsupport::SharedScratchFolder() / "short.mp3", 1.0);
        return tone;
    }

    // The cast is unchecked, so T must be the control's real class for the id given.
    template <class T>
    static T* Ctrl(const QWidget& dlg, int nId)
    {
        return static_cast<T*>(ui::FindCtrl(&dlg, nId));
    }

    CDVDProject m_project;
};

TEST_F(OptionsTest, OkStoresBothSectionsAndCopiesGeneralIntoTheProject)
{
    // Gives the stored general settings a scale mode of 2; the assertions below expect the project
    // to come out with 0 while the stored settings keep 2.
    GetAppSettings().m_general.m_tvOptions.nPhotoScaleMode = 2;
    // Cleared first so the 1 read back after accept can only come from the changed options marking
    // the album for re-encoding.
    m_project.GetDVDAlbumArray().GetAt(0)->Put_bEncodeDirty(0);
    COptionsDlg dlg;
    Ctrl<QCheckBox>(dlg, CTempFolderPage::IDC_USE_DVD_MENU)->setChecked(false);
    Ctrl<QSpinBox>(dlg, CAlbumDefaultsPage::IDC_TRANSITION_DURATION)->setValue(7);
    dlg.accept();

    EXPECT_TRUE(dlg.ProjectOptionsChanged());
    EXPECT_EQ(m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu, 0);
    EXPECT_EQ(m_project.GetOptionsData()->optTVData.nPhotoScaleMode, 0);
    EXPECT_EQ(m_project.GetDVDAlbumArray().GetAt(0)->Get_bEncodeDirty(), 1);
    CGeneralSettings general;
    general.Load();
    EXPECT_EQ(general.m_bUseDVDMenu, 0);
    EXPECT_EQ(general.m_tvOptions.nPhotoScaleMode, 2);
    CTransitionSettings transition;
    transition.Load();
    EXPECT_EQ(transition.m_nDurationOne, 7);

    // Nothing new for the project: it stays as it is.
    m_project.GetDVDAlbumArray().GetAt(0)->Put_bEncodeDirty(0);
    // A second dialog opened on the stored values and accepted unchanged reports no project change
    // and leaves the album flag at 0.
    COptionsDlg again;
    again.accept();
    EXPECT_FALSE(again.ProjectOptionsChanged());
    EXPECT_EQ(m_project.GetDVDAlbumArray().GetAt(0)->Get_bEncodeDirty(), 0);
}

TEST_F(OptionsTest, BothCategoriesShowInOneSizeOfTheDialog)
{
    COptionsDlg dlg;
    const QSize hint = dlg.sizeHint();
    dlg.show();
    const QSize size = dlg.size();
    for (const int nCategory : {1, 0, 1}) {
        dlg.ShowCategory(nCategory);
        // Lets pending layout and resize events run before the size is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.size(), size) << nCategory;
        EXPECT_EQ(dlg.sizeHint(), hint) << nCategory;
    }
    // The loop ends on category 1, so the temp-folder page and its folder control are hidden.
    EXPECT_FALSE(Ctrl<QWidget>(dlg, CTempFolderPage::IDC_FOLDER)->isVisible()) << "one page shows at a time";
}

TEST_F(OptionsTest, AddRefusesShortFilesAndReplacesTheLoneDefault)
{
    // MP3 floor: 30720 bytes is refused and 30721 is accepted; a 307200-byte WAV is refused too,
    // so the WAV floor is higher.
    const fs::path mp3Short = Truncated(LongTone(), m_folder / "short.mp3", 30720);
    const fs::path mp3Long = Truncated(LongTone(), m_folder / "long.mp3", 30721);
    const fs::path wavShort = m_folder.Write("short.wav", std::string(307200, 'w'));
    const std::string strDefault = (m_folder / "music" / "Default.MP3").string();
    // With the list holding only the default entry, the first accepted add replaces it instead of
    // appending.
    GetAppSettings().m_transition.m_listBackgroundMusic = {strDefault};
    SetFilePromptHandler([&](QWidget*, const FilePrompt&) {
        return std::vector<std::string>{mp3Short.string(), mp3Long.string(), wavShort.string()};
    });
    CAlbumDefaultsPage page;
    page.OnAdd();
    // Reset so the handler, which captures locals, is not used after this test.
    SetFilePromptHandler({});
    EXPECT_EQ(page.GetMusicList(), std::vector<std::string>{mp3Long.string()});
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, "The file " + mp3Short.string() + " is corrupt or the size is too small.");
    EXPECT_EQ(m_boxes[0].caption, "Invalid File");
    EXPECT_EQ(m_boxes[1].text, "The file " + wavShort.string() + " is corrupt or the size is too small.");

    // With two entries nothing is replaced.
    GetAppSettings().m_transition.m_listBackgroundMusic = {strDefault, LongTone().string()};
    SetFilePromptHandler([&](QWidget*, const FilePrompt&) { return std::vector<std::string>{mp3Long.string()}; });
    CAlbumDefaultsPage two;
    two.OnAdd();
    SetFilePromptHandler({});
    EXPECT_EQ(two.GetMusicList(), (std::vector<std::string>{strDefault, LongTone().string(), mp3Long.string()}));
}

TEST_F(OptionsTest, PlayShowsTheTimeAndEndsWithTheFile)
{
    // The dummy SDL audio driver lets playback run without a sound device.
    qputenv("SDL_AUDIODRIVER", "dummy");
    GetAppSettings().m_transition.m_listBackgroundMusic = {ShortTone().string()};
    CAlbumDefaultsPage page;
    QPushButton* play = Ctrl<QPushButton>(page, CAlbumDefaultsPage::IDC_PLAY);
    page.OnPlay();
    EXPECT_TRUE(page.IsPlaying());
    // While playing, the button shows elapsed and total time; only the start is matched because
    // the elapsed time may already have moved.
    EXPECT_TRUE(play->text().startsWith("Stop[00:00/00:0")) << play->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsPlaying(); }, 15000));
    EXPECT_EQ(play->text(), "Play");
}

TEST_F(OptionsTest, ChosenFolderMovesTheProjectEvenWhenCancelled)
{
    const fs::path chosen = m_folder / "work";
    fs::create_directories(chosen);
    const std::string strStored = GetAppSettings().m_general.m_strTempFolder;
    COptionsDlg dlg;
    // Queued before OnChooseFolder, which blocks in the browser's modal loop; the step runs inside
    // that loop, picks the folder and presses OK.
    WhenModal([&](QWidget* pBrowser) {
        pBrowser->findChild<CShellFolderTree*>()->SelectPath(chosen.string());
        static_cast<QAbstractButton*>(ui::FindCtrl(pBrowser, CFolderChooserDlg::IDOK))->click();
    });
    dlg.GetGeneralPage()->OnChooseFolder();
    dlg.reject();
    EXPECT_EQ(m_project.Get_strTempFilePathBase(), chosen.string());
    // Forces the cache to write its version file at the new base before the thread is stopped and
    // the file is looked for.
    GetPhotoCache().CheckVersionFile(); // the photo cache moves with the project
    GetPhotoCache().StopThread();
    EXPECT_TRUE(fs::exists(chosen / "PhotosCache" / "pc_info.bin"));
    CGeneralSettings general;
    general.Load();
    // Neither the stored settings nor the in-memory ones take the chosen folder; only the project
    // does.
    EXPECT_NE(general.m_strTempFolder, chosen.string());
    EXPECT_EQ(GetAppSettings().m_general.m_strTempFolder, strStored);
}

TEST(OpenFolderInShell, OpensOnlyAnExistingFolder)
{
    testsupport::ScratchFolder folder;
    const fs::path file = folder.Write("run.sh", "#!/bin/sh\n");
    // Returns false for a path that is a file or that does not exist.
    EXPECT_FALSE(OpenFolderInShell(file.string()));
    EXPECT_FALSE(OpenFolderInShell((folder / "gone").string()));
    EXPECT_FALSE(OpenFolderInShell(""));
}

} // namespace
