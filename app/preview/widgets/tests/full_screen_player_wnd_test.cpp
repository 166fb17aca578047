// The full-screen display: manual moves, the timer's advance and the close after the last photo.
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "preview/full_screen_player_wnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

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
    auto* pWnd = new CFullScreenPlayerWnd(pAlbum, &musicStop, [&](int nShown) { nClosedAt = nShown; });
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(pWnd, &right);
    EXPECT_EQ(pWnd->GetIndex(), 1);
    pWnd->OnAdvanceTimer(); // taken by the move
    EXPECT_EQ(pWnd->GetIndex(), 1);
    pWnd->OnAdvanceTimer();
    EXPECT_EQ(pWnd->GetIndex(), 2);
    pWnd->OnAdvanceTimer(); // the last photo's time is over
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nClosedAt, 2);
    EXPECT_TRUE(musicStop.IsSet());
}

TEST(FullScreenPlayerWnd, EscapeClosesAtOnce)
{
    CDVDProject project;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->AddDVDImage(new CDVDImage(pAlbum));
    int nClosedAt = -1;
    auto* pWnd = new CFullScreenPlayerWnd(pAlbum, nullptr, [&](int nShown) { nClosedAt = nShown; });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pWnd, &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    auto* pWnd = new CFullScreenPlayerWnd(
        pAlbum, nullptr, [&](int nShown) { nClosedAt = nShown; }, &opener);
    pWnd->show();
    // Keys typed go to the display, without a click on it first.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    EXPECT_EQ(pWnd->GetIndex(), 1);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nClosedAt, 1);
}

} // namespace
