/*
 * Tests of the video clips page: its size, time and resolution formatting, the rows it fills from
 * an album, the remove button's state, removal, reordering and copying by drop, moving clips
 * between albums, refusing files without video, and the pixels of a clip tile. The fixture makes a
 * video album "Clips" and a 1 MiB file. AddClip writes clip records straight into the album
 * without reading any media, so a test calls FillList before it expects rows. SelectRows and
 * SelectedRows work by row number through the selection model of whichever view the page currently
 * shows; SelectedRows returns the rows sorted so they compare directly.
 */
#include "organizer/video_clips_page.h"

#include "organizer_fixture.h"

#include "../src/video_clip_drawing.h"

#include "organizer/organizer_ids.h"

#include "ui/cool_button_bar.h"
#include "ui/message_event.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace {

class VideoClipsPageTest : public OrganizerTest {
protected:
    VideoClipsPageTest()
    {
        m_pAlbum = m_editor->CreateVideoAlbum("Clips");
        // At 1048576 bytes, the size column of this file reads "1,024 KB".
        m_strBig = FileOfSize("big.mpg", 1048576);
    }

    CVideoClipsPage& Page() const { return *m_editor->GetVideoSheet()->GetClipsPage(); }

    // A clip of the file whose first segment plays from nStart to nEnd milliseconds.
    _DV_LIST_ITEM_DATA* AddClip(CDVDAlbumMovie* pAlbum, const std::string& strFile, uint32_t nStart = 0,
                                uint32_t nEnd = 65000)
    {
        // Every clip gets a fixed 720 x 576 format and a single segment, whose last two values
        // give the shown length. For example, 5000 to 70000 gives 65000 ms, shown as "00:01:05".
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = pClip->strFileSrc = strFile;
        pClip->videoFormat.biWidth = 720;
        pClip->videoFormat.biHeight = 576;
        pClip->segments = {{0, 1000, nStart, nEnd}};
        pAlbum->AddVideoItemData(pClip, false);
        return pClip;
    }
    // Five clips, shown.
    std::vector<_DV_LIST_ITEM_DATA*> FiveClips()
    {
        std::vector<_DV_LIST_ITEM_DATA*> clips;
        for (int i = 0; i < 5; ++i)
            clips.push_back(AddClip(m_pAlbum, m_strBig, 0, 1000 * uint32_t(i + 1)));
        Page().FillList(m_pAlbum);
        return clips;
    }
    void SelectRows(const std::vector<int>& rows)
    {
        QItemSelectionModel* pSelection = Page().CurrentView()->selectionModel();
        pSelection->clearSelection();
        for (const int nRow : rows)
            pSelection->select(Page().Model().index(nRow, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : Page().CurrentView()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::string Text(int nRow, int nColumn) const { return Page().Model().item(nRow, nColumn)->text().toStdString(); }

    CDVDAlbumMovie* m_pAlbum = nullptr;
    std::string m_strBig;
};

} // namespace

TEST(VideoClipsFormat, SizesTimesAndResolutions)
{
    // Any part of a kilobyte counts as a whole one. 1 byte shows "1 KB", and 1234567890 / 1024 =
    // 1205632.7 shows "1,205,633 KB".
    for (const auto& [nBytes, strText] : {std::pair<uint64_t, const char*>{1048576, "1,024 KB"},
                                          {1, "1 KB"},
                                          {0, "0 KB"},
                                          {1234567890, "1,205,633 KB"}})
        EXPECT_EQ(CVideoClipsPage::FormatSize(nBytes), strText) << nBytes;
    // 3723999 ms is 3723.999 s, which is 1 h 2 min 3 s; the 999 ms are dropped, not rounded up.
    EXPECT_EQ(CVideoClipsPage::FormatHms(3723999), "01:02:03");
    _DV_LIST_ITEM_DATA clip;
    clip.videoFormat.biWidth = 720;
    // A PAL or NTSC tag appears only for DV video at a height of 576 or 480. A non-DV 576 and a DV
    // 240 get the bare size.
    for (const auto& [bDV, nHeight, strText] : {std::tuple{1, 576, "720 x 576 (PAL)"},
                                                {1, 480, "720 x 480 (NTSC)"},
                                                {0, 576, "720 x 576"},
                                                {1, 240, "720 x 240"}}) {
        clip.bDVVideo = bDV;
        clip.videoFormat.biHeight = nHeight;
        EXPECT_EQ(CVideoClipsPage::FormatResolution(clip), strText);
    }
}

// The table view's columns; a clip whose file is gone shows 0 KB.
TEST_F(VideoClipsPageTest, RowsDescribeTheClips)
{
    AddClip(m_pAlbum, m_strBig, 5000, 70000);
    // gone.mpg is never created, so its size shows "0 KB" rather than failing the fill.
    AddClip(m_pAlbum, (m_scratch / "gone.mpg").string());
    Page().FillList(m_pAlbum);
    ASSERT_EQ(Page().RowCount(), 2);
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnNumber), "0001");
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnName), "big.mpg");
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnSize), "1,024 KB");
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnDuration), "00:01:05");
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnDimensions), "720 x 576");
    // The path column holds the clip's folder, not the full file path, and the number column
    // counts from 0001.
    EXPECT_EQ(Text(0, CVideoClipsPage::kColumnPath), m_scratch.Path().string());
    EXPECT_EQ(Text(1, CVideoClipsPage::kColumnNumber), "0002");
    EXPECT_EQ(Text(1, CVideoClipsPage::kColumnSize), "0 KB");
    // Filling from a photo album gives no rows and also clears the two rows shown before.
    EXPECT_EQ(Page().FillList(m_editor->CreatePhotoAlbum("Photos")), 0);
    EXPECT_EQ(Page().RowCount(), 0);
}

// Select All (the command of Ctrl+A) selects every clip and enables the bar's remove button.
TEST_F(VideoClipsPageTest, SelectAllEnablesRemoval)
{
    FiveClips();
    CCoolButtonBar bar(CCoolButtonBar::kMaxDialogBarButtons);
    ASSERT_TRUE(bar.Init({{0, 0, 20, 20}, {20, 0, 40, 20}, {40, 0, 60, 20}}, {}, {}));
    CDVDAlbumMovie* pShown = m_pAlbum;
    // A separate page is built on its own three-button bar and a pointer to the shown album, so
    // the state of bar button 2 can be read directly.
    CVideoClipsPage page(&pShown, &bar);
    page.FillList(m_pAlbum);
    page.UpdateButtons();
    EXPECT_FALSE(bar.IsButtonEnabled(2));
    // Select All is sent as a WM_COMMAND message, the same way as the Ctrl+A command.
    ui::SendMessage(&page, ui::WM_COMMAND, CVideoClipsPage::kCmdSelectAll, 0);
    EXPECT_EQ(page.SelectedClips().size(), 5u);
    EXPECT_TRUE(bar.IsButtonEnabled(2));
    page.DeselectAll();
    EXPECT_FALSE(bar.IsButtonEnabled(2));
}

// Removing the last two of five clips frees them from the album and selects the new last clip.
TEST_F(VideoClipsPageTest, RemovingTheLastClipsSelectsTheNewLast)
{
    const std::vector<_DV_LIST_ITEM_DATA*> clips = FiveClips();
    // Removing rows 3 and 4 leaves three rows, and the selection moves to row 2, the new last one.
    SelectRows({3, 4});
    Page().RemoveSelected();
    EXPECT_EQ(Page().RowCount(), 3);
    EXPECT_EQ(m_pAlbum->Get_VideoItemPtrList(), (CVideoItemPtrList{clips[0], clips[1], clips[2]}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    Page().RemoveAll();
    EXPECT_EQ(m_pAlbum->Get_nVideoItemCount(), 0);
    EXPECT_EQ(Page().RowCount(), 0);
}

// A drop below the last clip (no row) moves the selection to the end; with Ctrl it copies it there.
TEST_F(VideoClipsPageTest, DropBelowTheLastClipMovesTheSelectionToTheEnd)
{
    const std::vector<_DV_LIST_ITEM_DATA*> clips = FiveClips();
    SelectRows({0, 2});
    // -1 means no row. The selected clips 0 and 2 keep their order and go after the rest, giving
    // [1, 3, 4, 0, 2], and stay selected as rows 3 and 4.
    Page().MoveSelectedBefore(-1);
    EXPECT_EQ(m_pAlbum->Get_VideoItemPtrList(), (CVideoItemPtrList{clips[1], clips[3], clips[4], clips[0], clips[2]}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(Page().ClipAt(4), clips[2]) << "the list is refilled in the album's order";

    SelectRows({0});
    // Row 0 now holds clips[1]. Its copy is inserted before row 1, so row 1 becomes a distinct
    // record with clips[1]'s segments, and it is the selected row.
    Page().DuplicateSelectedBefore(1);
    ASSERT_EQ(m_pAlbum->Get_nVideoItemCount(), 6);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1}) << "the copy is selected";
    EXPECT_NE(Page().ClipAt(1), clips[1]);
    EXPECT_EQ(Page().ClipAt(1)->segments, clips[1]->segments);
}

// Clips dropped on another video album's entry move there and the page follows them; with Ctrl on the
// page's own album they are copied into it.
TEST_F(VideoClipsPageTest, DropOnTheAlbumListMovesOrCopies)
{
    const std::vector<_DV_LIST_ITEM_DATA*> clips = FiveClips();
    CDVDAlbumMovie* pOther = m_editor->CreateVideoAlbum("Other");
    m_editor->SelectAlbum(m_pAlbum);
    m_editor->show();
    QApplication::processEvents();
    CMyListBoxA* pList = m_editor->GetAlbumList();
    // Maps the centre of an album list row to global coordinates, the kind of point DropOnAlbum
    // takes.
    const auto entry = [pList](int nRow) {
        return pList->viewport()->mapToGlobal(pList->visualItemRect(pList->item(nRow)).center());
    };

    SelectRows({1, 2});
    // Row 0 of the album list is the page's own album, so two copies there raise its count from 5
    // to 7.
    Page().DropOnAlbum(entry(0), true);
    EXPECT_EQ(m_pAlbum->Get_nVideoItemCount(), 7);

    SelectRows({0});
    // Row 1 is "Other". The moved clip leaves this album (7 to 6), and the page switches to
    // "Other", showing its one row as selected.
    Page().DropOnAlbum(entry(1), false);
    EXPECT_EQ(pOther->Get_VideoItemPtrList(), CVideoItemPtrList{clips[0]});
    EXPECT_EQ(m_pAlbum->Get_nVideoItemCount(), 6);
    EXPECT_EQ(m_editor->GetVideoSheet()->GetAlbum(), pOther);
    ASSERT_EQ(Page().RowCount(), 1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
}

TEST_F(VideoClipsPageTest, InsertVideoFilesAsksAboutFilesWithoutVideo)
{
    std::vector<std::string> questions;
    SetUnsupportedMediaQuestion([&questions](QWidget*, const std::string& strText) {
        questions.push_back(strText);
        return false;
    });
    const std::string strBad = FileOfSize("bad.clip.mp4", 100);
    // With no album, or with no file name, the call returns nullptr without asking anything. Only
    // adding a real file that has no video asks, once.
    EXPECT_EQ(CVideoClipsPage::InsertVideoFilesProc(nullptr, nullptr, strBad.c_str()), nullptr);
    EXPECT_EQ(CVideoClipsPage::InsertVideoFilesProc(m_pAlbum, nullptr, nullptr), nullptr);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(CVideoClipsPage::AddVideoFileToAlbum(m_pAlbum, strBad.c_str()), nullptr);
    SetUnsupportedMediaQuestion({});
    ASSERT_EQ(questions.size(), 1u);
    // rfind with position 0 tests for a prefix: the question must begin with the file's bare name.
    // The handler answers false, so nothing is added.
    EXPECT_EQ(questions[0].rfind("The media file(bad.clip.mp4) is not supported yet!", 0), 0u) << questions[0];
    EXPECT_EQ(m_pAlbum->Get_nVideoItemCount(), 0);
}

namespace {

// The lines of a tile keep clear of its frame on both sides, the longest, "From:" with an hour-long
// clip's times, too: the two columns inside the frame and everything right of it keep the background's
// colours.
TEST_F(VideoClipsPageTest, ATilesTextKeepsClearOfItsFrame)
{
    // 3599000 ms is 00:59:59 and 3905000 ms is 01:05:05, so both times carry an hour part, making
    // the widest "From:" line.
    _DV_LIST_ITEM_DATA* pClip = AddClip(m_pAlbum, m_strBig, 3599000, 3905000);
    const int nSide = CVideoClipsPage::kCellSize;
    QImage tile(nSide, nSide, QImage::Format_RGB32);
    QPainter painter(&tile);
    clips::DrawClipThumbnail(painter, tile.rect(), *pClip, 0);
    painter.end();
    const auto isBackground = [](QRgb pixel) { return pixel == qRgb(255, 255, 255) || pixel == qRgb(0, 0x80, 0xFF); };
    int nTextPixels = 0;
    // Rows 72 to 119 hold the text lines. Columns 34 to 119 are counted as text, while the six
    // columns at each edge must stay background.
    for (int y = 72; y < 120; ++y) {
        for (int x = 34; x < 120; ++x)
            nTextPixels += !isBackground(tile.pixel(x, y));
        for (int x : {0, 1, 2, 3, 4, 5, nSide - 6, nSide - 5, nSide - 4, nSide - 3, nSide - 2, nSide - 1})
            EXPECT_TRUE(isBackground(tile.pixel(x, y))) << "text at " << x << ", " << y;
    }
    EXPECT_GT(nTextPixels, 50) << "the times are drawn";
}

// The three lines are drawn in whole pixels of the text colour: no pale blend of it into the tile.
TEST_F(VideoClipsPageTest, ATilesTextIsDrawnInTheTextColourOnly)
{
    _DV_LIST_ITEM_DATA* pClip = AddClip(m_pAlbum, m_strBig, 0, 65000);
    const int nSide = CVideoClipsPage::kCellSize;
    const struct {
        int nBackground;
        QRgb fill, text;
    } cases[] = {{0, qRgb(0xFF, 0xFF, 0xFF), qRgb(0x55, 0x55, 0x55)}, {1, qRgb(0, 0x80, 0xFF), qRgb(0xFA, 0xFA, 0xFA)}};
    for (const auto& c : cases) {
        QImage tile(nSide, nSide, QImage::Format_RGB32);
        QPainter painter(&tile);
        clips::DrawClipThumbnail(painter, tile.rect(), *pClip, c.nBackground);
        painter.end();
        int nTextPixels = 0;
        for (int y = 72; y < 120; ++y)
            for (int x = 4; x < nSide - 4; ++x) {
                const QRgb pixel = tile.pixel(x, y);
                nTextPixels += pixel == c.text;
                EXPECT_TRUE(pixel == c.fill || pixel == c.text)
                    << "background " << c.nBackground << " at " << x << ", " << y;
            }
        // More than 100 pixels of exactly the text colour show that the lines were actually drawn.
        EXPECT_GT(nTextPixels, 100) << "background " << c.nBackground;
    }
}

} // namespace
