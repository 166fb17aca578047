// The main road through the program's windows, as a new user takes it: two albums filled from photo
// folders by Add All, a mouse click on the first album, a photo removed, a caption added on the photo
// editor's Text tab, the menu step, the burn step writing a DVD image, and the image read by lsdvd.
#include "program/program_pages.h"

#include "main_window_fixture.h"

#include "shell/organize_page.h"

#include "editing/photo_config_dlg.h"
#include "jobdialogs/job_boxes.h"
#include "korrin/image_sprite.h"
#include "organizer/album_editor_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/organizer_ids.h"
#include "organizer/explore_bar_dlg.h"
#include "organizer/file_tree_ctrl.h"
#include "burnview/page_burn.h"
#include "burnview/view_messages.h"
#include "shellcore/app_settings.h"
#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "testsupport/fixtures.h"
#include "testsupport/tool_run.h"
#include "ui/album_list_box.h"
#include "ui/ctrl_id.h"
#include "ui/message_box.h"
#include "ui/message_event.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

namespace fs = std::filesystem;

// Answers the modal windows of the road as they open: each is offered to the handlers in turn when it is
// shown, and the first that takes it answers it. The answer is posted from the show event, so that it
// arrives once the window's own event loop runs (a dialog closed before its exec() loop starts would
// leave that loop running). A window no handler takes is left alone (the job dialog runs by itself).
class ModalAnswers : public QObject {
public:
    using Handler = std::function<bool(QWidget& window)>;

    ModalAnswers() { qApp->installEventFilter(this); }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }
    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::Show && pWidget && pWidget->isWindow() && pWidget->isModal())
            QMetaObject::invokeMethod(
                this, [this, pWindow = QPointer<QWidget>(pWidget)] { Offer(pWindow); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Offer(QWidget* pWindow)
    {
        if (!pWindow || !pWindow->isVisible())
            return;
        for (const Handler& handler : m_handlers)
            if (handler(*pWindow))
                return;
    }

    std::vector<Handler> m_handlers;
};

template <class Widget>
Widget* Ctrl(const QWidget& parent, int nId)
{
    return dynamic_cast<Widget*>(ui::FindCtrl(&parent, nId));
}

class OrganizeRoadE2ETest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterProgramPages();
        // Short slides over a short song keep the encoding small.
        CTransitionSettings& transition = GetAppSettings().m_transition;
        m_savedTransition = transition;
        transition.m_nDurationOne = 1;
        transition.m_nDurationTwo = 1;
        transition.m_listBackgroundMusic = {testsupport::MakeTone(m_scratch / "song.wav", 3).string()};
        for (const auto& [folder, count] : {std::pair{"Spring", 3}, std::pair{"Summer", 2}})
            for (int i = 1; i <= count; ++i)
                MakePhoto(m_scratch / "Photos" / folder / (std::string(folder) + " 0" + std::to_string(i) + ".jpg"), i);
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
        SetJobBoxHandler([this](QWidget*, const BurnQuestion& question) {
            m_boxes.push_back(question.strText.empty() ? std::to_string(question.nTextId) : question.strText);
            return EBoxAnswer::Ok;
        });
        m_answers.Add([this](QWidget& window) {
            auto* pBox = dynamic_cast<QMessageBox*>(&window);
            if (!pBox)
                return false;
            m_boxes.push_back(pBox->text().toStdString());
            QAbstractButton* pButton = pBox->button(QMessageBox::Ok);
            (pButton ? pButton : pBox->buttons().front())->click();
            return true;
        });
    }
    void TearDown() override
    {
        GetPhotoCache().StopThread();
        SetJobBoxHandler({});
        ui::SetMessageBoxHandler({});
        MainWindowTest::TearDown();
        FreeProgramPages();
        GetAppSettings().m_transition = m_savedTransition;
    }

    // A photo made by ffmpeg's test pattern, a little different for each number.
    static void MakePhoto(const fs::path& path, int nNumber)
    {
        fs::create_directories(path.parent_path());
        const testsupport::ToolRun run =
            testsupport::RunTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                  "testsrc=size=320x240:rate=1:duration=" + std::to_string(nNumber), "-frames:v", "1",
                                  "-ss", std::to_string(nNumber - 1), path.string()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }

    CAlbumEditorDlg& Editor() { return *Ctrl<CAlbumEditorDlg>(Dlg(), CPageEditorNew::IDD_ALBUM_EDITOR); }
    CExploreBarDlg& Bar() { return *Ctrl<CExploreBarDlg>(Dlg(), CPageEditorNew::IDD_EXPLORE_BAR); }
    CAlbumPhotoDlg& PhotoPage() { return *Editor().GetPhotoSheet()->GetPhotoPage(); }
    CDVDAlbumImage& Album(int nIndex)
    {
        return *static_cast<CDVDAlbumImage*>(Project().GetDVDAlbumArray().GetAt(nIndex));
    }

    // The folder chosen in the bar's tree, its thumbnails made.
    void ChooseFolder(const std::string& strFolder)
    {
        ASSERT_NE(Bar().FolderTree().SetSelectedPath((m_scratch / "Photos" / strFolder).string(), true), nullptr);
        Bar().WaitForThumbnails();
    }
    // The mouse at the centre of a row of a list.
    static QPoint RowCentre(const QAbstractItemView& view, int nRow)
    {
        return view.visualRect(view.model()->index(nRow, 0)).center();
    }

    ModalAnswers m_answers;
    std::vector<std::string> m_boxes;
    CTransitionSettings m_savedTransition;
};

TEST_F(OrganizeRoadE2ETest, FromPhotoFoldersToADiscImage)
{
    CLumivaneDlg& dlg = Dlg();
    dlg.resize(1024, 768);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CAlbumEditorDlg& editor = Editor();

    // The first folder's Add All makes an album named after it; the second goes into a new album.
    ChooseFolder("Spring");
    ASSERT_TRUE(Bar().OnCommand(CExploreBarDlg::ID_ADD_ALL));
    m_answers.Add([](QWidget& window) {
        auto* pName = Ctrl<QLineEdit>(window, 1196);
        if (!pName)
            return false;
        pName->setText("Summer");
        Ctrl<QPushButton>(window, 1)->click();
        return true;
    });
    ui::SendMessage(&editor, kMsgAlbumButton, 0, 0); // the album button bar's New Album
    ChooseFolder("Summer");
    ASSERT_TRUE(Bar().OnCommand(CExploreBarDlg::ID_ADD_ALL));
    ASSERT_EQ(Project().GetAlbumCount(), 2);
    EXPECT_EQ(Album(0).Get_strAlbumName(), "Spring");
    EXPECT_EQ(Album(1).Get_strAlbumName(), "Summer");
    EXPECT_EQ(Album(0).GetDVDImageCount(), 3);
    EXPECT_EQ(Album(1).GetDVDImageCount(), 2);

    // A click on the first album shows its photos; photo 0001 goes by the Delete key.
    CMyListBoxA& albums = *editor.GetAlbumList();
    QTest::mouseClick(albums.viewport(), Qt::LeftButton, {}, RowCentre(albums, 0));
    ASSERT_EQ(PhotoPage().GetAlbum(), &Album(0));
    QAbstractItemView& photos = *PhotoPage().GetVisibleView();
    QTest::mouseClick(photos.viewport(), Qt::LeftButton, {}, RowCentre(photos, 0));
    QTest::keyClick(&photos, Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(Album(0).GetDVDImageCount(), 2);
    EXPECT_EQ(fs::path(Album(0).GetDVDImageArray()[0]->Get_strPathName()).filename(), "Spring 02.jpg");
    EXPECT_EQ(Album(1).GetDVDImageCount(), 2);
    albums.viewport()->grab(); // the covers are drawn from photos their albums hold

    // A double click opens the photo editor; its Text tab adds a caption, Done keeps it.
    m_answers.Add([](QWidget& window) {
        auto* pEditor = dynamic_cast<CPhotoConfigDlg*>(&window);
        if (!pEditor)
            return false;
        pEditor->ShowTab(CPhotoConfigDlg::kTextTab);
        Ctrl<QPushButton>(*pEditor, 1258)->click(); // "Add Text"
        for (QPushButton* pButton : pEditor->findChildren<QPushButton*>())
            if (pButton->text() == "Done")
                pButton->click();
        return true;
    });
    QTest::mouseClick(photos.viewport(), Qt::LeftButton, {}, RowCentre(photos, 0));
    QTest::mouseDClick(photos.viewport(), Qt::LeftButton, {}, RowCentre(photos, 0));
    CDVDImage& captioned = *Album(0).GetDVDImageArray()[0];
    ASSERT_EQ(captioned.GetDVDImageSpriteArray().GetCount(), 1);
    EXPECT_TRUE(captioned.GetDVDImageSpriteArray()[0]->IsKindOf(CDVDImageSprite::Text));

    // The menu step with its default template, then the burn step writes an image only.
    dlg.SwitchStep(1);
    dlg.SwitchStep(2);
    QWidget& burn = *Ctrl<CPageBurn>(dlg, CPageBurn::IDD);
    Ctrl<QCheckBox>(burn, 1199)->setChecked(false);
    Ctrl<QCheckBox>(burn, 1203)->setChecked(true);
    const fs::path iso = m_scratch / "road.iso";
    Ctrl<QLineEdit>(burn, 1204)->setText(QString::fromStdString(iso.string()));
    m_pPrompter->strSavePath = (m_scratch / "road.lmv").string();
    ui::SendMessage(&burn, WM_START_BUTTON, 0, 0);

    ASSERT_TRUE(fs::exists(iso)) << testing::PrintToString(m_boxes);
    EXPECT_TRUE(std::any_of(m_boxes.begin(), m_boxes.end(), [](const std::string& box) {
        return box.starts_with("Congratulations!");
    })) << testing::PrintToString(m_boxes);
    const testsupport::ToolRun lsdvd = testsupport::RunTool({"lsdvd", iso.string()});
    ASSERT_EQ(lsdvd.exitCode, 0) << lsdvd.errors;
    int nTitles = 0;
    for (size_t nAt = lsdvd.output.find("\nTitle: "); nAt != std::string::npos;
         nAt = lsdvd.output.find("\nTitle: ", nAt + 1))
        ++nTitles;
    EXPECT_EQ(nTitles, 2) << lsdvd.output << "one title for each album";
}

} // namespace
