// The explore bar's drags dropped on the album editor beside it: files before the photo under the
// pointer, into the album under it or a new album named after their folder, and tree folders.
#include "organizer_fixture.h"

#include "organizer/explore_bar_dlg.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class ExploreDropTest : public OrganizerTest {
protected:
    ExploreDropTest()
    {
        // The bar finds the editor in the window they share.
        m_editor->setParent(&m_window);
        auto* pLayout = new QVBoxLayout(&m_window);
        pLayout->addWidget(m_editor.get(), 2);
        pLayout->addWidget(m_bar, 1);
        m_window.resize(1000, 900);
        m_editor->show();
        m_window.show();
        for (const char* name : {"n1.jpg", "n2.jpg"})
            Photo("New", name);
        m_bar->ShowFolder((m_scratch / "New").string());
        m_bar->WaitForThumbnails();
    }
    ~ExploreDropTest() override
    {
        // The fixture deletes the editor itself.
        m_editor->setParent(nullptr);
    }

    // The album "Trip" of three photos, selected.
    CDVDAlbumImage* Trip()
    {
        m_editor->AddDroppedFiles({Photo("Trip", "p0.jpg"), Photo("Trip", "p1.jpg"), Photo("Trip", "p2.jpg")});
        return m_editor->GetSelectedImageAlbum();
    }
    // The bar's photos selected, in list order.
    std::vector<std::string> SelectBarPhotos()
    {
        QListWidget& list = m_bar->FileList();
        std::vector<std::string> paths;
        for (int i = 0; i < list.count(); ++i)
            if (const ExploreItem* pItem = m_bar->ItemAt(i); pItem->kind == ExplorePhoto) {
                list.item(i)->setSelected(true);
                paths.push_back(pItem->pPhoto->Get_strPathName());
            }
        return paths;
    }
    void Mouse(QEvent::Type type, QPoint global)
    {
        const bool bUp = type == QEvent::MouseButtonRelease;
        QMouseEvent event(type, m_bar->mapFromGlobal(global), global, bUp ? Qt::LeftButton : Qt::NoButton,
                          bUp ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_bar, &event);
    }
    void DragSelectionTo(QPoint global)
    {
        QListWidget& list = m_bar->FileList();
        m_bar->BeginListDrag(list.visualItemRect(list.selectedItems().front()).center());
        Mouse(QEvent::MouseMove, global);
        Mouse(QEvent::MouseButtonRelease, global);
    }
    QPoint OverPhoto(int nRow) const
    {
        const QAbstractItemView* pView = PhotoPage()->GetVisibleView();
        return pView->viewport()->mapToGlobal(pView->visualRect(pView->model()->index(nRow, 0)).center());
    }
    QPoint OverAlbum(int nEntry) const
    {
        const CMyListBoxA* pList = m_editor->GetAlbumList();
        return pList->viewport()->mapToGlobal(pList->visualItemRect(pList->item(nEntry)).center());
    }
    QPoint BelowTheAlbums() const
    {
        const QWidget* pClient = m_editor->GetAlbumList()->viewport();
        return pClient->mapToGlobal(QPoint(10, pClient->height() - 20));
    }
    static std::vector<std::string> Paths(const CDVDAlbumImage* pAlbum)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < pAlbum->GetDVDImageCount(); ++i)
            paths.push_back(pAlbum->GetDVDImageArray().GetAt(i)->Get_strPathName());
        return paths;
    }

    QWidget m_window;
    CExploreBarDlg* m_bar = new CExploreBarDlg(&m_window);
};

TEST_F(ExploreDropTest, FilesDroppedOnAPhotoGoBeforeItAndTheListScrollsAtItsTopOnTheWay)
{
    CDVDAlbumImage* pAlbum = Trip();
    ASSERT_NE(pAlbum, nullptr);
    const std::vector<std::string> before = Paths(pAlbum);
    const std::vector<std::string> added = SelectBarPhotos();
    ASSERT_EQ(added.size(), 2u);

    QListWidget& list = m_bar->FileList();
    m_bar->BeginListDrag(list.visualItemRect(list.selectedItems().front()).center());
    const QWidget* pPhotos = PhotoPage()->GetVisibleView()->viewport();
    Mouse(QEvent::MouseMove, pPhotos->mapToGlobal(QPoint(30, 3)));
    EXPECT_EQ(PhotoPage()->GetAutoScrollDirection(), 1) << "up, within 12 pixels of the top";
    Mouse(QEvent::MouseMove, OverPhoto(1));
    EXPECT_FALSE(PhotoPage()->IsAutoScrolling());
    Mouse(QEvent::MouseButtonRelease, OverPhoto(1));
    EXPECT_EQ(Paths(pAlbum), (std::vector<std::string>{before[0], added[0], added[1], before[1], before[2]}));
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Trip"});
}

TEST_F(ExploreDropTest, FilesDroppedOnTheAlbumListGoIntoTheAlbumThereOrANewOneNamedAfterTheirFolder)
{
    CDVDAlbumImage* pTrip = Trip();
    ASSERT_NE(pTrip, nullptr);
    const std::vector<std::string> added = SelectBarPhotos();
    DragSelectionTo(BelowTheAlbums());
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Trip", "New"}));
    EXPECT_EQ(ProjectNames(), ListNames());
    ASSERT_EQ(m_project.GetAlbumCount(), 2);
    const auto* pNew = static_cast<const CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(1));
    EXPECT_EQ(Paths(pNew), added);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), pNew);

    // On an album entry: appended to that album, which becomes the selected one.
    DragSelectionTo(OverAlbum(0));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Trip", "New"}));
    EXPECT_EQ(Paths(pTrip).size(), 5u);
    EXPECT_EQ(Paths(pTrip).back(), added.back());
    EXPECT_EQ(m_editor->GetCurrentAlbum(), pTrip);
}

TEST_F(ExploreDropTest, ATreeFolderAsksAboutItsSubfoldersAndGoesIntoTheAlbumUnderThePointer)
{
    CDVDAlbumImage* pTrip = Trip();
    ASSERT_NE(pTrip, nullptr);
    Photo("Deep", "d.jpg");
    Photo("Deep/Sub", "s.jpg");
    const std::string strDeep = (m_scratch / "Deep").string();
    m_bar->SelectFolder(strDeep);
    QTreeWidgetItem* pDeep = m_bar->FolderTree().currentItem();
    ASSERT_NE(pDeep, nullptr);
    const auto dragDeepTo = [&](QPoint global) {
        m_bar->BeginTreeDrag(m_bar->FolderTree().visualItemRect(pDeep).center(), pDeep);
        Mouse(QEvent::MouseMove, global);
        Mouse(QEvent::MouseButtonRelease, global);
    };

    m_answers.addDirectory = {{false, 1}, {true, 1}};
    dragDeepTo(OverAlbum(0));
    EXPECT_EQ(pTrip->GetDVDImageCount(), 3) << "No adds nothing";
    dragDeepTo(m_bar->FileList().viewport()->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(m_answers.questions.size(), 1u) << "the file list takes no folders";
    dragDeepTo(OverAlbum(0));
    ASSERT_EQ(m_answers.questions.size(), 2u);
    EXPECT_EQ(m_answers.questions[1], "Do you want to add photos of " + strDeep + " to the album?");
    const std::vector<std::string> paths = Paths(pTrip);
    ASSERT_EQ(paths.size(), 5u) << "with the subfolder's photo";
    std::vector<std::string> deep(paths.begin() + 3, paths.end()); // in the order the folder gives them
    std::sort(deep.begin(), deep.end());
    EXPECT_EQ(deep,
              (std::vector<std::string>{(m_scratch / "Deep/Sub/s.jpg").string(), (m_scratch / "Deep/d.jpg").string()}));
}

} // namespace
