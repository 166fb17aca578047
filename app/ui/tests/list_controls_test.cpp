/*
 * Tests the list widgets: the column sorter, the buffered list with its empty hint, packing a
 * point into one message value, and the album list box. The album list box draws one row per album
 * from a skin of six backgrounds and a music sign. The album fixture fills a project and the list
 * with two photo albums and one video album, in rows 0 to 2. Each background is one plain colour,
 * so a single sampled pixel tells which was drawn. Rows are checked by painting one into a white
 * image through DrawRow and reading pixels back.
 */
#include "windowtests/flat_skin_program.h"
#include "windowtests/message_recorder.h"
#include "ui/album_list_box.h"
#include "ui/buffered_list_ctrl.h"
#include "ui/list_ctrl_sorter.h"
#include "ui/minor_skin.h"
#include "ui/mouse_params.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(ListCtrlSorter, OrdersByTypeAndDirection)
{
    struct Case {
        int nType;
        bool bAscending;
        QStringList expected;
    } const cases[] = {
        {6, true, {"img9", "IMG9", "img10"}}, // shorter first, then without regard to case (stable)
        {4, true, {"img10", "img9", "IMG9"}},  {3, true, {"IMG9", "img10", "img9"}},
        {4, false, {"img9", "IMG9", "img10"}}, {6, false, {"img10", "img9", "IMG9"}},
        {2, true, {"img9", "img10", "IMG9"}}, // a type it does not know keeps the order
    };
    // The rows are img9, img10 and IMG9. Type 6 sorts by length, then ignoring case, with equal
    // keys kept in order. Type 4 ignores case, so img10 comes first because '1' sorts before '9'.
    // Type 3 keeps case, so upper-case IMG9 leads. Descending reverses the keys, but equal keys
    // still keep their order.
    for (const Case& c : cases) {
        QTreeWidget list;
        list.setColumnCount(2);
        int nData = 0;
        for (const char* name : {"img9", "img10", "IMG9"}) {
            auto* row = new QTreeWidgetItem(&list, {"x", name});
            // Column 0 carries each row's starting index, to check that the data moves with its
            // row.
            row->setData(0, Qt::UserRole, nData++);
        }
        // Sorts by column 1, the name column.
        CListCtrlSorter(&list, 1).Sort(c.bAscending, c.nType);
        QStringList order;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list.topLevelItem(i);
            order << row->text(1);
            // Each row keeps its own data.
            EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), QStringList({"img9", "img10", "IMG9"}).indexOf(row->text(1)));
        }
        EXPECT_EQ(order, c.expected) << "type " << c.nType << (c.bAscending ? " up" : " down");
    }
}

TEST(BufferedListCtrl, KeyPressesReachTheParentFirstAndTheHintShowsOnlyWhileEmpty)
{
    WidgetMessageRecorder parent;
    auto* list = new CBufferedListCtrl(&parent);
    list->resize(200, 100);
    list->setHeaderHidden(true);
    list->SetEmptyHint(true, 57521); // any string of the table
    parent.show();
    // The Delete key on the list must reach the parent as one key message carrying the key's code.
    QTest::keyClick(list, Qt::Key_Delete);
    PumpMessages();
    const auto keys = parent.Received(CBufferedListCtrl::kKeyDownMessage);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, 0x2Eu);

    // Counts pixels in the hint's grey; any positive count means the hint was drawn.
    const auto greyPixels = [list] {
        const QImage image = list->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(153, 153, 153);
        return n;
    };
    EXPECT_GT(greyPixels(), 0);
    // One row makes the list non-empty, so the hint goes.
    new QTreeWidgetItem(list, {"first"});
    EXPECT_EQ(greyPixels(), 0);
}

TEST(BufferedListCtrl, HintStaysWholeInsideThePartOfAWideListThatShows)
{
    // A list wider than the pane that holds it: the hint is centred where the pane shows it, wrapped
    // to fit, and never cut.
    QWidget pane;
    pane.resize(180, 120);
    auto* list = new CBufferedListCtrl(&pane);
    list->setGeometry(0, 0, 700, 120);
    list->setHeaderHidden(true);
    list->SetEmptyHint(true, 57477);
    pane.show();
    const QImage image = list->viewport()->grab().toImage();
    // Tracks the leftmost and rightmost dark pixel; anything with red under 230 counts as ink.
    int nLeft = image.width(), nRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).red() < 230) { // the grey text and its smoothed edges
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
    ASSERT_GE(nRight, 0) << "the hint shows";
    // The part of the list the 180-wide pane shows, measured from the viewport's left edge.
    const int nVisible = pane.width() - list->viewport()->x();
    EXPECT_GT(nLeft, 0);
    EXPECT_LT(nRight, nVisible);
    // The ink's middle must lie within 12 pixels of the middle of the shown part, not of the
    // 700-wide list.
    EXPECT_NEAR((nLeft + nRight) / 2, nVisible / 2, 12);
}

TEST(PointParam, NegativeAndLargeCoordinatesArriveWhole)
{
    // -1 and -1920 test the sign. ±70000 needs more than 16 bits per coordinate, since it exceeds
    // 65535.
    for (const QPoint point : {QPoint(0, 0), QPoint(-1, -1), QPoint(-1920, 40), QPoint(70000, -70000)})
        EXPECT_EQ(ui::LParamToPoint(ui::PointToLParam(point)), point);
}

// Row backgrounds of one colour each, so that a sample tells which one was drawn.
AlbumListSkin FlatAlbumListSkin()
{
    AlbumListSkin skin;
    // The colours line up with the cases below. Red, green and blue are a photo album plain,
    // selected with focus and selected without. Cyan, magenta and yellow are the same three states
    // of a video album.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
    for (size_t i = 0; i < skin.backgrounds.size(); ++i) {
        skin.backgrounds[i] = QImage(230, 70, QImage::Format_RGB32);
        skin.backgrounds[i].fill(colours[i]);
    }
    return skin;
}

class AlbumListBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The skin is passed as a function that builds it.
        m_list = new CMyListBoxA(FlatAlbumListSkin, &m_parent);
        // Three rows high, one per album.
        m_list->setGeometry(0, 0, 260, 3 * CMyListBoxA::kRowHeight);
        for (CDVDAlbumBase* album : {static_cast<CDVDAlbumBase*>(new CDVDAlbumImage(&m_project)),
                                     static_cast<CDVDAlbumBase*>(new CDVDAlbumImage(&m_project)),
                                     static_cast<CDVDAlbumBase*>(new CDVDAlbumMovie(&m_project))}) {
            // Each album joins the project and the list in the same order, so list row i is the
            // i-th album.
            m_project.AddAlbum(album);
            m_list->AddAlbum(album);
        }
        m_parent.resize(300, 300);
    }

    // The background colour row nRow is drawn with.
    QColor Background(int nRow, bool bSelected, bool bFocus)
    {
        QImage image(260, CMyListBoxA::kRowHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_list->DrawRow(painter, image.rect(), nRow, bSelected, bFocus);
        // Samples a point near the row's top-left corner, which is expected to show the
        // background.
        return image.pixelColor(8, 4);
    }

    CDVDProject m_project;
    WidgetMessageRecorder m_parent;
    CMyListBoxA* m_list = nullptr;
};

TEST_F(AlbumListBox, BackgroundByKindStateAndDropMark)
{
    struct Case {
        int nRow;
        bool bSelected;
        bool bFocus;
        bool bDropMark;
        QColor expected;
    } const cases[] = {
        {0, false, false, false, Qt::red},    {0, true, true, false, Qt::green},   {0, true, false, false, Qt::blue},
        {2, false, false, false, Qt::cyan},   {2, true, true, false, Qt::magenta}, {2, true, false, false, Qt::yellow},
        {1, false, false, true, Qt::green}, // under a drop: drawn selected
        {2, false, false, true, Qt::magenta},
    };
    for (const Case& c : cases) {
        // dwUIData1 carries the drop mark. It is set for each case and cleared afterwards so cases
        // do not leak into each other.
        m_list->GetAlbum(c.nRow)->Set_dwUIData1(c.bDropMark);
        EXPECT_EQ(Background(c.nRow, c.bSelected, c.bFocus), c.expected) << c.nRow << c.bSelected << c.bFocus;
        m_list->GetAlbum(c.nRow)->Set_dwUIData1(0);
    }
}

TEST_F(AlbumListBox, ADragMarksTheAlbumUnderItAndNothingBelowTheLast)
{
    // Four rows high, so there is space below the last of the three albums.
    m_list->setGeometry(0, 0, 260, 4 * CMyListBoxA::kRowHeight);
    EXPECT_EQ(m_list->DropItemAt({20, CMyListBoxA::kRowHeight + 5}), 1);
    EXPECT_EQ(m_list->DropItemAt({20, 3 * CMyListBoxA::kRowHeight + 5}), -1) << "below the last album";
    m_list->SetDropMark(1, true);
    EXPECT_EQ(m_list->GetAlbum(1)->Get_dwUIData1(), 1u);
    EXPECT_EQ(m_list->GetAlbum(0)->Get_dwUIData1(), 0u);
    // A mark set by hand on album 2, to see that clearing removes marks SetDropMark did not set.
    m_list->GetAlbum(2)->Set_dwUIData1(1);
    m_list->SetDropMark(-1, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_list->GetAlbum(i)->Get_dwUIData1(), 0u) << "none marked: every mark goes";
}

TEST_F(AlbumListBox, OnlyAPhotoAlbumWithMusicShowsTheMusicSign)
{
    // The file name holds the process id, so parallel runs do not collide.
    const fs::path music = fs::temp_directory_path() / ("lumivane-album-list-" + std::to_string(getpid()) + ".mp3");
    std::ofstream(music) << "a tune";
    // The duration callback returns 60000 for any file, so the dummy file is accepted without
    // being read as audio. It is reset straight after.
    SetMusicDurationProc([](const std::string&) -> uint32_t { return 60000; });
    auto* pWithMusic = static_cast<CDVDAlbumImage*>(m_list->GetAlbum(1));
    ASSERT_EQ(pWithMusic->AddBackgroundMusic(music.string()), 1);
    SetMusicDurationProc(nullptr);
    fs::remove(music);

    // A second list showing the same albums, with a skin whose music sign is black.
    AlbumListSkin skin = FlatAlbumListSkin();
    skin.musicSign = QImage(16, 16, QImage::Format_RGB32);
    skin.musicSign.fill(Qt::black);
    CMyListBoxA list([&skin] { return skin; });
    for (int i = 0; i < 3; ++i)
        list.AddAlbum(m_list->GetAlbum(i));
    for (const auto& [nRow, bSign] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        QImage image(260, CMyListBoxA::kRowHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list.DrawRow(painter, image.rect(), nRow, false, false);
        painter.end();
        // Samples the centre of the 16 x 16 sign, 8 pixels into it.
        EXPECT_EQ(image.pixelColor(208 + 1 + 8, 24 + 3 + 8) == Qt::black, bSign) << "row " << nRow;
    }
}

// The skin's rows and its music sign, image 0 of the album list icons (misc bitmap 14).
TEST(AlbumListSkinOf, TakesTheSixRowsAndTheMusicSign)
{
    CMinorSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    const AlbumListSkin rows = AlbumListSkinOf(skin);
    for (const QImage& row : rows.backgrounds)
        EXPECT_EQ(row.size(), QSize(230, 70));
    // Compared as images, so both size and pixels must match.
    EXPECT_EQ(rows.musicSign, skin.m_miscBitmaps.m_albumListIcons.GetImage(0));
    EXPECT_EQ(rows.musicSign.size(), QSize(16, 16));
}

TEST_F(AlbumListBox, TheCoverPhotoFillsTheThumbnailCellAndAnAlbumWithoutOneLeavesTheBackground)
{
    // A temporary PNG named with the process id. It is one orange colour, so any pixel inside the
    // cell tells whether the cover was drawn.
    const fs::path photo = fs::temp_directory_path() / ("lumivane-album-cover-" + std::to_string(getpid()) + ".png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(255, 128, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(photo.string())));
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_list->GetAlbum(0));
    auto* pCover = new CDVDImage(pAlbum);
    pCover->Put_strPathName(photo.string());
    pAlbum->AddDVDImage(pCover);
    // The image is added to the album and also made its cover.
    pAlbum->Set_pAlbumImage(pCover);

    // The cell's middle: row 0 shows its cover, row 1 has no cover, row 2 is a video album without clips.
    struct Case {
        int nRow;
        QColor expected;
    } const cases[] = {{0, QColor(255, 128, 0)}, {1, Qt::red}, {2, Qt::cyan}};
    for (const Case& c : cases) {
        QImage image(260, CMyListBoxA::kRowHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_list->DrawRow(painter, image.rect(), c.nRow, false, false);
        painter.end();
        // (53, 35) lies inside the thumbnail cell. (30, 35) lies left of it, where each row keeps
        // its background: red for the photo albums, cyan for the video album.
        EXPECT_EQ(image.pixelColor(34 + 19, 13 + 22), c.expected) << "row " << c.nRow;
        EXPECT_EQ(image.pixelColor(30, 35), c.nRow < 2 ? QColor(Qt::red) : QColor(Qt::cyan)) << "left of the cell";
    }
    fs::remove(photo);
}

// Each line is drawn whole where it fits in the list's own font: a video album's count within the
// 108 pixels left of the music sign, a longer name across the row to its frame.
TEST_F(AlbumListBox, TextsAreDrawnWholeWhereTheRowHasRoom)
{
    const QString name = "Summer at the lake";
    m_list->GetAlbum(2)->Set_strAlbumName(name.toStdString());
    const QString nameLine = "Name: " + name;
    // The name must be wider than 108, so that clipping it to the count's width would show.
    ASSERT_GT(m_list->fontMetrics().horizontalAdvance(nameLine), 108) << "the name is longer than the count's box";
    QImage image(260, CMyListBoxA::kRowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_list->DrawRow(painter, image.rect(), 2, false, false);
    painter.end();

    struct Case {
        const char* what;
        int nTop;
        int nBottom;
        QString line;
        int nRightLimit;
    } const cases[] = {
        {"name", 7 + 1, 21 + 2, nameLine, 228 + 1},
        {"clip count", 26 + 3, 46 + 3, "Total Video Clips: 00", 200 + 1},
    };
    for (const Case& c : cases) {
        // Scans each line's band from x 92 and keeps the rightmost dark pixel.
        int nInkRight = -1;
        for (int y = c.nTop; y < c.nBottom; ++y)
            for (int x = 92; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    nInkRight = std::max(nInkRight, x);
        // The text would end at 93 plus its advance if drawn whole. The check allows 3 pixels for
        // the last letter's side bearing.
        const int nWhole = 92 + 1 + m_list->fontMetrics().horizontalAdvance(c.line);
        EXPECT_GE(nInkRight, nWhole - 3) << c.what << ": the text ends where its last letter does";
        // The ink must also stay left of the line's limit: 229 for the name, 201 for the count.
        EXPECT_LT(nInkRight, c.nRightLimit) << c.what;
    }
}

TEST_F(AlbumListBox, ALeftPressSelectsTheRowThenTellsTheParentWithTheScreenPoint)
{
    // Negative screen coordinates check that the point keeps its sign when packed into lParam.
    m_parent.move(-500, -400); // left of and above the first screen
    m_parent.show();
    const QPoint inRow(40, CMyListBoxA::kRowHeight + 10);
    QTest::mousePress(m_list->viewport(), Qt::LeftButton, Qt::ShiftModifier, inRow);
    EXPECT_EQ(m_list->currentRow(), 1);
    const auto presses = m_parent.Received(CMyListBoxA::kLeftPressMessage);
    ASSERT_EQ(presses.size(), 1u) << "sent, not posted";
    EXPECT_EQ(presses[0].wParam, 0x0005u); // left button and shift
    // The point arrives in screen coordinates, mapped from the pressed viewport point.
    EXPECT_EQ(ui::LParamToPoint(presses[0].lParam), m_list->viewport()->mapToGlobal(inRow));
}

} // namespace
