// The full-screen display: manual moves, the timer's advance and the close after the last photo.
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "preview/full_screen_player_wnd.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FullScreenPlayerWnd, MovesByKeyAdvancesAndClosesAfterTheLastPhoto)
{
    CDVDProject project;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (int i = 0; i < 3; ++i)
        pAlbum->AddDVDImage(new CDVDImage(pAlbum)); // no files: nothing to load, the moves still count
    CEvent musicStop;
    int nClosedAt = -1;
    // The callback receives the index of the photo shown when the window closes.
    auto* pWnd = new CFullScreenPlayerWnd(pAlbum, &musicStop, [&](int nShown) { nClosedAt = nShown; });
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(pWnd, &right);
    EXPECT_EQ(pWnd->GetIndex(), 1);
    // The first timer tick after a manual move is used up by that move and does not advance.
    pWnd->OnAdvanceTimer(); // taken by the move
    EXPECT_EQ(pWnd->GetIndex(), 1);
    pWnd->OnAdvanceTimer();
    EXPECT_EQ(pWnd->GetIndex(), 2);
    // At index 2, the last of three photos, the tick ends the show instead of advancing.
    pWnd->OnAdvanceTimer(); // the last photo's time is over
    QCoreApplication::processEvents();
    // The close ends in deferred deletion, which is flushed here before the callback's value and
    // the music event are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nClosedAt, 2);
    // Closing after the last photo sets the music stop event.
    EXPECT_TRUE(musicStop.IsSet());
}

TEST(FullScreenPlayerWnd, EscapeClosesAtOnce)
{
    CDVDProject project;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->AddDVDImage(new CDVDImage(pAlbum));
    int nClosedAt = -1;
    // A null music event is accepted.
    auto* pWnd = new CFullScreenPlayerWnd(pAlbum, nullptr, [&](int nShown) { nClosedAt = nShown; });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pWnd, &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Escape closes on the first photo, so the callback receives 0.
    EXPECT_EQ(nClosedAt, 0);
}

TEST(FullScreenPlayerWnd, TakesTheKeyboardAsItOpens)
{
    CDVDProject project;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (int i = 0; i < 3; ++i)
        pAlbum->AddDVDImage(new CDVDImage(pAlbum));
    // The program's window had the keyboard before the display opened over it.
    QWidget opener;
    opener.setFocusPolicy(Qt::StrongFocus);
    opener.show();
    opener.activateWindow();
    opener.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    int nClosedAt = -1;
    // The opener is passed as the last argument, so the display opens over the window that had the
    // keyboard.
    auto* pWnd = new CFullScreenPlayerWnd(
        pAlbum, nullptr, [&](int nShown) { nClosedAt = nShown; }, &opener);
    pWnd->show();
    // Keys typed go to the display, without a click on it first.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    EXPECT_EQ(pWnd->GetIndex(), 1);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One right move before Escape, so the close reports index 1.
    EXPECT_EQ(nClosedAt, 1);
}

// The 4:3 slide on a screen of any shape: the largest box of its shape in the middle, the album's
// background around it, never stretched to the screen's shape.
TEST(FullScreenPlayerWnd, TheSlideKeepsItsShapeInTheMiddleOfAnyScreen)
{
    testsupport::ScratchFolder dir;
    const std::string strPhoto = (dir / "green.jpg").string();
    ASSERT_TRUE(testsupport::SolidPicture(1600, 1200, {0, 200, 0}).Save(strPhoto.c_str(), CXIMAGE_FORMAT_JPG));
    CDVDProject project;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->Set_clrBackground(0x00FF0000); // blue
    auto* pPhoto = new CDVDImage(pAlbum);
    pPhoto->Put_strPathName(strPhoto);
    pAlbum->AddDVDImage(pPhoto);
    CFullScreenPlayerWnd wnd(pAlbum, nullptr, {});
    const struct {
        QSize screen;
        QRect box;
    } cases[] = {
        {{1600, 1000}, {133, 0, 1333, 1000}},
        {{1920, 1080}, {240, 0, 1440, 1080}},
        {{1024, 768}, {0, 0, 1024, 768}},
        {{1024, 1280}, {0, 256, 1024, 768}},
    };
    // Loose thresholds allow for JPEG colour error.
    auto isGreen = [](QColor c) { return c.green() > 150 && c.red() < 60 && c.blue() < 60; };
    auto isBlue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()));
        wnd.resize(c.screen);
        const QImage shot = wnd.grab().toImage();
        ASSERT_EQ(shot.size(), c.screen);
        const QRect& box = c.box;
        const QPoint centre = box.center();
        // Points 2 pixels inside each edge of the box must show the photo.
        for (const QPoint inside : {QPoint(box.left() + 2, centre.y()), QPoint(box.right() - 2, centre.y()),
                                    QPoint(centre.x(), box.top() + 2), QPoint(centre.x(), box.bottom() - 2)})
            EXPECT_TRUE(isGreen(shot.pixelColor(inside))) << inside.x() << "," << inside.y();
        // Points 3 pixels outside each edge must show the background; points that fall off the
        // screen are skipped, which for 1024 x 768 is all four.
        for (const QPoint outside : {QPoint(box.left() - 3, centre.y()), QPoint(box.right() + 3, centre.y()),
                                     QPoint(centre.x(), box.top() - 3), QPoint(centre.x(), box.bottom() + 3)})
            if (shot.rect().contains(outside)) {
                EXPECT_TRUE(isBlue(shot.pixelColor(outside))) << outside.x() << "," << outside.y();
            }
    }
}

} // namespace
