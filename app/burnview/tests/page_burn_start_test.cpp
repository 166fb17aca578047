// The burn view's start button up to the job dialog: the refusals, the space warning, the image path
// made valid, the engine a VCD needs and a second press while a start runs. Saving is refused here, so
// that no job runs; the whole jobs run in the e2e tests. Also which item the output list shows for the
// active profile group, the tab that follows the page shown, and the support address.
#include "page_burn_fixture.h"

#include "burnview/burn_opt_recorder.h"
#include "burnview/view_messages.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "shellcore/registry.h"
#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pictures.h"
#include "ui/message_event.h"
#include "ui/skin_tool_bar.h"

#include <QLineEdit>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class PageBurnStartTest : public PageBurnTest {
protected:
    PageBurnStartTest()
    {
        m_host.bSaves = false;
        m_pAlbum = AddAlbum();
        const fs::path photo = m_scratch / "photo.jpg";
        // A real picture: the start refuses photos that cannot be read.
        testsupport::SolidPicture(8, 8, {90, 120, 150}).Save(photo.c_str(), CXIMAGE_FORMAT_JPG);
        m_pAlbum->GetDVDImageArray()[0]->Put_strPathName(photo.string());
    }
    // The start asked the process-wide photo cache, whose worker must not outlive the scratch folder.
    ~PageBurnStartTest() override { GetPhotoCache().StopThread(); }
    QLineEdit* ImagePath() const { return static_cast<QLineEdit*>(Ctrl(1204)); }
    // Sets the targets as the user ticks them, and the typed image path.
    void SetTargets(bool bBurn, bool bImage, const std::string& strPath)
    {
        static_cast<QCheckBox*>(Ctrl(1199))->setChecked(bBurn);
        static_cast<QCheckBox*>(Ctrl(1203))->setChecked(bImage);
        ImagePath()->setText(QString::fromStdString(strPath));
    }
    void PressStart() { ui::SendMessage(m_pView.get(), WM_START_BUTTON, 0, 0); }
    CDVDAlbumImage* m_pAlbum = nullptr;

    std::vector<uint32_t> AskedIds() const
    {
        std::vector<uint32_t> ids;
        for (const BurnQuestion& question : m_shell.asked)
            ids.push_back(question.nTextId);
        return ids;
    }
};

TEST_F(PageBurnStartTest, DiscTargetsAreCheckedBeforeTheProjectIsSaved)
{
    struct Case {
        const char* pszName;
        int nType;
        bool bBurn, bImage;
        std::string strPath;
        uint32_t nRefusal; // 0: accepted, the project is saved
    };
    const std::string strFolder = (m_scratch / "out").string();
    const Case cases[] = {
        {"DVD, no target", 0, false, false, "", 136},
        {"DVD image without a path", 0, false, true, "", 140},
        {"DVD image", 0, false, true, strFolder + "/disc.iso", 0},
        {"VCD, no target", 1, false, false, "", 136},
        {"VCD image not a cue sheet", 1, false, true, strFolder + "/disc.bin", 57405},
        {"VCD cue sheet in capitals", 1, false, true, strFolder + "/Out.CUE", 0},
    };
    MakeView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CDVDProject::SetEmOutputType(c.nType);
        m_project.SetOutputDiscFormat(c.nType);
        m_project.GetOptionsData()->optRecorderData.nSimulateWriting = 1;
        m_shell.asked.clear();
        m_host.nSaves = 0;
        SetTargets(c.bBurn, c.bImage, c.strPath);
        PressStart();
        if (c.nRefusal != 0) {
            EXPECT_EQ(AskedIds(), std::vector<uint32_t>{c.nRefusal});
            EXPECT_EQ(m_host.nSaves, 0);
            continue;
        }
        EXPECT_EQ(m_host.nSaves, 1);
        EXPECT_EQ(m_project.GetOptionsData()->optRecorderData.szISOFileName, c.strPath) << "kept as typed";
    }
}

TEST_F(PageBurnStartTest, ABurnWithoutRecorderSaysSoAndRunsNothing)
{
    m_project.GetOptionsData()->optRecorderData.nSimulateWriting = 1;
    MakeView();
    m_pView->GetRecorderPage()->LoadFromProject();
    m_host.bSaves = true;
    SetTargets(true, false, "");
    PressStart();
    EXPECT_EQ(AskedIds(), std::vector<uint32_t>{57345});
    EXPECT_EQ(m_shell.asked[0].eIcon, EBoxIcon::Error);
}

// The boxes of a start are shown as the program shows them, what was posted to the view delivered while
// one is open: the user sees one box at a time, the reason first, and is asked about a missing recorder
// only when the disc is to be burned.
TEST_F(PageBurnStartTest, AStartShowsOneBoxAtATimeTheReasonFirst)
{
    struct Case {
        const char* pszName;
        int nType;   // the output type and disc format: 0 DVD, 1 VCD
        int nEngine; // the recorder engine setting before the start: 0 makes a VCD start change it
        bool bBurn, bImage;
        const char* pszImage;
        bool bSaves;
        std::vector<uint32_t> asked;
    };
    const Case cases[] = {
        {"VCD image named .bin, the engine changed", 1, 0, false, true, "disc.bin", true, {57405}},
        {"VCD image, the engine changed, no recorder", 1, 0, false, true, "disc.cue", false, {}},
        {"VCD burned, the engine changed, no recorder", 1, 0, true, false, "", true, {57346}},
        {"VCD burned, no recorder", 1, 1, true, false, "", true, {57346}},
        {"DVD burned by the recorder engine, no recorder", 0, 1, true, false, "", true, {57346}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        GetAppSettings().m_recorder.m_nBrevantaBurningEngine = c.nEngine;
        CDVDProject::SetEmOutputType(c.nType);
        m_project.SetOutputDiscFormat(c.nType);
        m_project.GetOptionsData()->optRecorderData.nSimulateWriting = 1;
        MakeView();
        PumpMessages(); // the view's own question, when it starts without a recorder
        m_shell.asked.clear();
        m_shell.bModal = true;
        m_shell.nMostOpen = 0;
        m_host.bSaves = c.bSaves;
        SetTargets(c.bBurn, c.bImage, c.pszImage[0] ? (m_scratch / c.pszImage).string() : "");
        PressStart();
        QCoreApplication::processEvents();
        PumpMessages();
        EXPECT_EQ(AskedIds(), c.asked);
        EXPECT_LE(m_shell.nMostOpen, 1);
        m_shell.bModal = false;
    }
}

TEST_F(PageBurnStartTest, ImagePathIsMadeValidAndItsFolderMade)
{
    MakeView();
    SetTargets(false, true, (m_scratch / "my:dvd/out?.iso").string());
    PressStart();
    const std::string strExpected = (m_scratch / "my_dvd/out_.iso").string();
    EXPECT_EQ(ImagePath()->text().toStdString(), strExpected);
    EXPECT_EQ(m_project.GetOptionsData()->optRecorderData.szISOFileName, strExpected);
    EXPECT_TRUE(fs::is_directory(m_scratch / "my_dvd"));
}

TEST_F(PageBurnStartTest, RefusalsBeforeAnyTarget)
{
    MakeView();
    SetTargets(false, true, (m_scratch / "disc.iso").string());

    m_project.GetOptionsData()->optRecorderData.nSimulateWriting = 0;
    m_pView->GetRecorderPage()->LoadFromProject();
    PressStart();
    ASSERT_FALSE(m_shell.asked.empty());
    EXPECT_EQ(m_shell.asked[0].nTextId, 57509u) << "a simulation is pointed out";
    EXPECT_EQ(m_shell.asked[0].strCaption, "Hint");
    EXPECT_EQ(m_host.nSaves, 1) << "and the job goes on";

    m_host.nEstimateMB = uint64_t{1} << 40;
    m_host.nSaves = 0;
    PressStart();
    EXPECT_EQ(m_host.nSpaceWarnings, 1);
    EXPECT_EQ(m_host.nSaves, 0) << "the user went to make room";

    m_host.nEstimateMB = 0;
    const std::unique_ptr<CDVDImage> pRemoved(m_pAlbum->GetDVDImageArray()[0]); // the remover owns it
    m_pAlbum->RemoveDVDImage(pRemoved.get());
    PressStart();
    EXPECT_EQ(m_host.nInvalidShown, 1) << "an empty album";

    while (m_project.GetAlbumCount() > 0)
        m_project.DeleteAlbum(m_project.GetDVDAlbumArray()[0]);
    m_shell.asked.clear();
    PressStart();
    EXPECT_EQ(AskedIds(), std::vector<uint32_t>{114});
    EXPECT_EQ(m_host.nSaves, 0);
}

// Every output refuses a video album with nothing to play (no clip, or clips without a segment) by
// naming it in the report of invalid objects, before the project is saved for a job.
TEST_F(PageBurnStartTest, AVideoAlbumWithNothingToPlayIsNamedBeforeAnyOutput)
{
    CDVDAlbumMovie* pNoClips = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pNoClips);
    pNoClips->Set_strAlbumName("Nothing yet");
    CDVDAlbumMovie* pCut = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pCut);
    pCut->Set_strAlbumName("Cut");
    _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
    pClip->strFile = pClip->strFileSrc = m_pAlbum->GetDVDImageArray()[0]->Get_strPathName(); // a file that exists
    pCut->AddVideoItemData(pClip, false);
    ASSERT_EQ(pCut->Get_nVideoItemCount(), 1);
    ASSERT_EQ(pCut->Get_nVideoSegmentCount(), 0);

    MakeView();
    SetTargets(false, true, (m_scratch / "out" / "disc.iso").string());
    for (const _EmOutputType type : {_EmOutputType::DVD, _EmOutputType::VCD, _EmOutputType::SVCD, _EmOutputType::BluRay,
                                     _EmOutputType::WebAlbum, _EmOutputType::VideoFile}) {
        SCOPED_TRACE(static_cast<int>(type));
        CDVDProject::SetEmOutputType(type);
        // The disc types are the disc formats of the same number.
        m_project.SetOutputDiscFormat(IsDiscOutputType(type) ? static_cast<int>(type) : 0);
        m_host.nInvalidShown = 0;
        m_host.nSaves = 0;
        PressStart();
        EXPECT_EQ(m_host.nInvalidShown, 1);
        EXPECT_EQ(m_host.emptyAlbumNames, (std::vector<std::string>{"Nothing yet", "Cut"}));
        EXPECT_EQ(m_host.nSaves, 0);
    }
    CDVDProject::SetEmOutputType(_EmOutputType::DVD);
}

TEST_F(PageBurnStartTest, SecondPressWhileAStartRunsDoesNothing)
{
    MakeView();
    SetTargets(false, true, (m_scratch / "disc.iso").string());
    int nSavesInside = -1;
    m_host.onSave = [&] {
        m_host.onSave = nullptr;
        PressStart();
        nSavesInside = m_host.nSaves;
    };
    PressStart();
    EXPECT_EQ(nSavesInside, 1) << "the second press saved nothing";
    EXPECT_EQ(m_host.nSaves, 1);
    PressStart();
    EXPECT_EQ(m_host.nSaves, 2) << "a press after the first ended starts again";
}

TEST_F(PageBurnStartTest, VcdStartSwitchesToTheRecorderEngine)
{
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 0;
    CPageBurn& view = MakeView();
    CDVDProject::SetEmOutputType(_EmOutputType::VCD);
    m_project.SetOutputDiscFormat(1);
    SetTargets(false, true, (m_scratch / "videocd.cue").string());
    view.StartVcdJob();
    EXPECT_EQ(GetAppSettings().m_recorder.m_nBrevantaBurningEngine, 1);
    EXPECT_TRUE(m_shell.asked.empty()) << "the image target outlived the engine's change";
    EXPECT_TRUE(Checked(1203));
    EXPECT_EQ(m_host.nSaves, 1);
}

// The groups of a profile list file written here; reloading them makes new groups of the same ids.
class ProfileGroupListTest : public PageBurnTest {
protected:
    ProfileGroupListTest()
    {
        const fs::path folder = m_scratch / "avoutput";
        for (const char* pszGroup : {"Phones", "Players"})
            fs::create_directories(folder / pszGroup);
        testsupport::WriteText(folder / "profile_group.xml", R"(<av_output_profile_group count="2">
  <group id="0" folder="Phones" desc="Phones"/>
  <group id="1" folder="Players" desc="Players"/>
</av_output_profile_group>)");
        testsupport::WriteText(folder / "other_group.xml", R"(<av_output_profile_group count="6">
  <group id="5" folder="Phones" desc="Others"/>
</av_output_profile_group>)");
        for (const char* pszGroup : {"Phones", "Players"})
            testsupport::WriteText(folder / pszGroup / "a.xml",
                                   "<output_profile><format format=\"mp4\" ext=\"mp4\"/></output_profile>");
        Load();
    }
    ~ProfileGroupListTest() override { CDVDProject::GetAVOutputProfileManager().InitProfileManager(true); }
    void Load(const std::string& strFile = {})
    {
        Manager().InitProfileManager(false, (m_scratch / "avoutput").string(), strFile);
    }
    static CAVOutputProfileManager& Manager() { return CDVDProject::GetAVOutputProfileManager(); }
};

TEST_F(ProfileGroupListTest, ActiveGroupIsFoundByItsIdentifierAfterAReload)
{
    MakeView();
    Choose(5);
    QComboBox* pList = Combo(1243);
    pList->setCurrentIndex(pList->findText("Players"));
    ASSERT_EQ(Manager().Get_pActiveProfileGroup()->Get_nID(), 1);

    Load(); // new groups, the first active
    Manager().Set_pActiveProfileGroup(Manager().Get_pProfileGroupArray(1));
    ui::SendMessage(m_pView.get(), WM_PROJECT_LOADED, 1, 0);
    EXPECT_EQ(pList->currentText(), "Players");
    EXPECT_EQ(pList->count(), 7);

    CDVDProject::SetEmOutputType(_EmOutputType::VideoFile);
    Load("other_group.xml"); // a group the list does not name
    m_pView->UpdateOutputFormatCombo();
    EXPECT_EQ(pList->currentIndex(), 0) << "a stale group selects the first item";
}

TEST_F(PageBurnTest, TabFollowsThePageShown)
{
    CPageBurn& view = MakeView();
    for (int nPage : {CPageBurn::kPageTV, CPageBurn::kPageRecorder, CPageBurn::kPageUDF}) {
        view.ShowOptionPage(nPage);
        EXPECT_EQ(view.GetPageContainer().GetCurrentPage(), nPage);
        EXPECT_EQ(view.GetBurnToolBar()->GetCurSel(), nPage);
    }
}

TEST_F(PageBurnTest, SupportAddressIsOpenedOnlyWhenSet)
{
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 1;
    m_engines.bInitializes = false;
    m_shell.answer = EBoxAnswer::Yes;
    MakeView();
    EXPECT_TRUE(m_shell.opened.empty()) << "no address is set";

    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 0);
    ASSERT_TRUE(pRegistry->CreateKey("General"));
    ASSERT_TRUE(pRegistry->Write(CPageBurn::kSupportAddressSetting, std::string("https://support.test/dvd")));
    m_pView.reset();
    MakeView();
    ASSERT_EQ(m_shell.opened.size(), 1u);
    EXPECT_EQ(m_shell.opened[0].toString(), "https://support.test/dvd");
}

} // namespace
