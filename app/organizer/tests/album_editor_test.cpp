// The album editor's albums: where new ones land, deleting, dragging and copying, and that the list
// always shows the project's order, also as the saved file and a reopened project read it.
#include "organizer_fixture.h"

#include "organizer/organizer_ids.h"

#include "testsupport/tool_run.h"

#include "ui/message_event.h"

#include <QMenu>
#include <QScrollBar>

#include <sstream>

namespace {

using AlbumEditorTest = OrganizerTest;

// The album names as xmllint reads them from the saved file, in document order.
std::vector<std::string> SavedAlbumNames(const std::string& strPath)
{
    const testsupport::ToolRun run = testsupport::RunTool({"xmllint", "--xpath", "//Album_Data/@name", strPath});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> names;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const size_t nOpen = line.find('"');
        if (nOpen != std::string::npos)
            names.push_back(line.substr(nOpen + 1, line.rfind('"') - nOpen - 1));
    }
    return names;
}

TEST_F(AlbumEditorTest, NewAlbumsLandAtTheSelectionOrAtTheEndAndTheOrderSurvivesSavingAndOpening)
{
    MakeAlbums("ABCDE");
    m_editor->SelectAlbum(m_editor->GetAlbumList()->GetAlbum(2));

    m_answers.names = {"Main menu", "Button bar", ""};
    m_editor->OnNewAlbum(); // the main menu's New Album goes where the selection is
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "Main menu", "C", "D", "E"}));
    m_editor->SelectAlbum(m_editor->GetAlbumList()->GetAlbum(1));
    m_editor->NewAlbumAtEnd(); // the album button bar and the context menu append
    m_editor->NewAlbumAtEnd(); // an empty name gets the default
    const std::vector<std::string> expected{"A", "B", "Main menu", "C", "D", "E", "Button bar", "My Photo Album"};
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(ProjectNames(), expected);
    EXPECT_EQ(m_project.Get_nActiveAlbumIndex(), 7);

    CDVDAlbumMovie* pVideo = m_editor->CreateVideoAlbum("");
    ASSERT_NE(pVideo, nullptr);
    EXPECT_EQ(m_editor->FindAlbumIndex(pVideo), 8);
    EXPECT_EQ(pVideo->Get_strAlbumName(), "My Video Clips");

    m_answers.names = {"\x18"};
    m_editor->NewAlbumAtEnd(); // cancelled: nothing made
    EXPECT_EQ(m_editor->GetAlbumList()->count(), 9);

    const std::string strFile = (m_scratch / "order.lmv").string();
    ASSERT_TRUE(m_project.SaveToFile(strFile));
    std::vector<std::string> withVideo = expected;
    withVideo.push_back("My Video Clips");
    EXPECT_EQ(SavedAlbumNames(strFile), withVideo);

    std::vector<std::string> missing;
    ASSERT_EQ(m_editor->OpenProject(strFile, missing, false), 1);
    EXPECT_EQ(ListNames(), withVideo);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), m_project.GetDVDAlbumArray().GetAt(0));
}

TEST_F(AlbumEditorTest, DeletingMovesTheSelectionAndAnAnswerOfNoKeepsTheAlbum)
{
    m_editor->DeleteSelectedAlbum(); // nothing selected
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Please select an album to be removed."});

    MakeAlbums("ABC");
    m_answers.deletes = {false, true, true, true, true};
    m_editor->DeleteSelectedAlbum();
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "C"}));
    m_editor->DeleteSelectedAlbum(); // the last: the new last one is selected
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m_editor->GetCurrentAlbum()->Get_strAlbumName(), "B");
    EXPECT_EQ(m_project.Get_pActiveAlbum(), m_editor->GetCurrentAlbum());
    m_editor->SelectAlbum(m_editor->GetAlbumList()->GetAlbum(0));
    m_editor->DeleteSelectedAlbum(); // the first: the one after it moves up into the selection
    EXPECT_EQ(m_editor->GetCurrentAlbum()->Get_strAlbumName(), "B");
    EXPECT_EQ(m_project.Get_pActiveAlbum(), m_editor->GetCurrentAlbum());
    m_editor->DeleteSelectedAlbum(); // the only one
    EXPECT_EQ(m_editor->GetAlbumList()->count(), 0);
    EXPECT_EQ(m_project.GetAlbumCount(), 0);
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 0);
    EXPECT_FALSE(m_editor->GetPhotoSheet()->isHidden());
}

TEST_F(AlbumEditorTest, DroppingAnAlbumMovesItBeforeTheTargetAndCtrlLeavesACopy)
{
    struct Case {
        const char* name;
        int nDragged, nTarget;
        bool bCopy;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"down onto a later album", 0, 2, false, {"B", "A", "C", "D"}},
        {"up onto an earlier album", 3, 1, false, {"A", "D", "B", "C"}},
        {"onto itself", 1, 1, false, {"A", "B", "C", "D"}},
        {"below the last entry", 0, -1, false, {"B", "C", "A", "D"}},
        {"copy onto itself", 1, 1, true, {"A", "B", "B", "C", "D"}},
        {"copy onto another", 3, 0, true, {"D", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnNewProjectWithAlbums("ABCD");
        CDVDAlbumBase* pDragged = m_editor->GetAlbumList()->GetAlbum(c.nDragged);
        m_editor->SelectAlbum(pDragged); // a press on an entry selects it before the drag starts
        m_editor->DropAlbum(c.nDragged, c.nTarget, c.bCopy);
        EXPECT_EQ(ListNames(), c.expected);
        EXPECT_EQ(ProjectNames(), c.expected);
        if (c.bCopy)
            EXPECT_NE(m_editor->GetCurrentAlbum(), pDragged); // the copy is selected
        else
            EXPECT_EQ(m_editor->GetCurrentAlbum(), pDragged);
        EXPECT_EQ(m_project.Get_pActiveAlbum(), m_editor->GetCurrentAlbum());
    }
}

TEST_F(AlbumEditorTest, DragsNearTheListsEdgesScrollItOneLineATick)
{
    MakeAlbums("ABCDEFGHIJ"); // more than the list shows
    m_editor->show();
    CMyListBoxA* list = m_editor->GetAlbumList();
    const int nHeight = list->height();
    struct Case {
        int y;
        int nDirection;
    };
    for (const Case& c : {Case{-5, 1}, Case{11, 1}, Case{12, 0}, Case{nHeight / 2, 0}, Case{nHeight - 12, 0},
                          Case{nHeight - 11, 2}, Case{nHeight + 30, 2}})
        EXPECT_EQ(m_editor->AutoScrollDirectionAt({10, c.y}), c.nDirection) << c.y;

    m_editor->StartAutoScroll(2);
    m_editor->StartAutoScroll(1); // running: the direction stays
    EXPECT_TRUE(m_editor->IsAutoScrolling());
    EXPECT_EQ(m_editor->GetAutoScrollDirection(), 2);
    list->verticalScrollBar()->setValue(0);
    const int nBefore = 0;
    m_editor->OnAutoScrollTick(); // no drag of the page's own: the list stays
    EXPECT_EQ(list->verticalScrollBar()->value(), nBefore);
    ui::SendMessage(m_editor.get(), CMyListBoxA::kLeftPressMessage, 0, 0); // a drag from the album list
    m_editor->OnAutoScrollTick();
    EXPECT_EQ(list->verticalScrollBar()->value(), nBefore + list->verticalScrollBar()->singleStep());
    m_editor->StopAutoScroll();
    EXPECT_FALSE(m_editor->IsAutoScrolling());
    EXPECT_EQ(m_editor->GetAutoScrollDirection(), 0);
}

TEST_F(AlbumEditorTest, TheAlbumMenuOffersAlbumCommandsOnlyWithASelectionAndNewAlbumAppends)
{
    MakeAlbums("AB");
    auto Enabled = [this] {
        QMenu menu;
        FillAlbumPopup(menu);
        m_editor->OnInitAlbumMenu(menu);
        std::vector<bool> enabled;
        for (const QAction* action : menu.actions())
            enabled.push_back(action->isEnabled());
        return enabled;
    };
    m_editor->GetAlbumList()->setCurrentRow(0);
    // New, Delete, Properties, Batch Collect, Full Screen (the album has no photos).
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, false}));
    m_editor->GetAlbumList()->setCurrentRow(-1);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, true, false}));

    m_editor->GetAlbumList()->setCurrentRow(0);
    m_answers.names.push_back("C");
    EXPECT_TRUE(m_editor->OnAlbumCommand(kCmdNewAlbumAtEnd));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "C"})) << "from the menu a new album goes last";
    EXPECT_FALSE(m_editor->OnAlbumCommand(kCmdRemovePhotos)); // the photo page's
}

} // namespace
