/*
 * Drives the photo editor's canvas with real Qt mouse and key events, then checks the photo's and
 * album's sprite arrays, the dialog's caption font and a frame drawn from a saved project. The
 * fixture opens the editor on the first photo, and SetUp repaints once so the canvas has its
 * origin and scale factor. Every test turns sprite positions into canvas points by passing
 * GetOrigin to GetBoundRect or GetHandle. AddCaption sets one face and size so that bound rects
 * and handles come out the same from run to run.
 */
#include "photo_editor_fixture.h"

#include "editing/photo_edit_canvas.h"

#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "ui/ctrl_id.h"
#include "ui/transparent_edit.h"

#include "testsupport/pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Sends one event straight to the widget. Press and release name the left button as the one that
// changed, and a move names none. buttons is the held state, so a drag keeps the default
// LeftButton on each move and passes NoButton on the release.
void Mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint ToQ(const CPoint& pt)
{
    return {pt.x, pt.y};
}

// The centre of the sprite's bound rect in canvas pixels, with the origin given. Integer halving
// truncates, so a rect from 10 to 15 gives 12.
QPoint Centre(const CDVDImageSprite& sprite, const QPoint& origin)
{
    const CxRect rc = sprite.GetBoundRect({origin.x(), origin.y()});
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class CanvasTest : public PhotoEditorTest {
protected:
    void SetUp() override
    {
        PhotoEditorTest::SetUp();
        m_dlg = OpenEditor(1);
        m_canvas = m_dlg->GetCanvas();
        m_canvas->repaint(); // the scale factor and origin come with the first paint
    }
    // A caption in Liberation Sans, whose metrics every machine here shares.
    CDVDImageText* AddCaption()
    {
        // AddText leaves the new caption selected, and the static_cast relies on that.
        m_canvas->AddText();
        auto* pText = static_cast<CDVDImageText*>(m_canvas->GetSelectedSprite());
        _DVDImageTextFont font = pText->GetDVDImageTextFont();
        // Both the face and the effect's font name are set, and both sizes, so the two records
        // agree.
        font.strFace = font.effect.strFontName = "Liberation Sans";
        font.nSize = font.effect.nFontSize = 24;
        pText->SetDVDImageTextFont(font);
        m_canvas->repaint();
        return pText;
    }
    std::unique_ptr<CPhotoConfigDlg> m_dlg;
    CPhotoEditCanvas* m_canvas = nullptr;
};

TEST_F(CanvasTest, CaptionsAddedOneAfterAnotherStepDiagonally)
{
    for (int i = 0; i < 6; ++i)
        m_canvas->AddText();
    const CDVDImageSpriteArray& sprites = Photo(0)->GetDVDImageSpriteArray();
    ASSERT_EQ(sprites.GetCount(), 6);
    // Each new caption steps 20 pixels on both axes: 50 + 5 × 20 = 150 for the sixth.
    EXPECT_EQ(ToQ(sprites[0]->Get_ptOrgPosition()), QPoint(50, 50));
    EXPECT_EQ(ToQ(sprites[5]->Get_ptOrgPosition()), QPoint(150, 150));
    EXPECT_EQ(static_cast<CDVDImageText*>(sprites[5])->Get_strText(), "Double-click to edit text");
}

TEST_F(CanvasTest, EscapeInTheEditorOfAnExistingCaptionRemovesIt)
{
    CDVDImageText* pText = AddCaption();
    QTest::mouseDClick(m_canvas, Qt::LeftButton, Qt::NoModifier, Centre(*pText, m_canvas->GetOrigin()));
    ASSERT_TRUE(m_canvas->IsEditingText());
    auto* editor = dynamic_cast<CTransparentEdit*>(ui::FindCtrl(m_canvas, CPhotoEditCanvas::kEditorId));
    ASSERT_NE(editor, nullptr);
    // The placeholder text is not offered for editing.
    EXPECT_TRUE(editor->text().isEmpty());
    editor->setText("Hello");
    // The editor is sent a key release for Escape, not a full click, and processEvents lets the
    // canvas act on it before the checks.
    QTest::keyRelease(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m_canvas->IsEditingText());
    // The caption existed before the double-click and "Hello" had been typed, yet Escape removes
    // it from the photo.
    EXPECT_EQ(Photo(0)->Get_nSprintCount(), 0);
}

TEST_F(CanvasTest, AfterADoubleClickOnANewCaptionTheKeysGoToItsEditor)
{
    // QApplication::focusWidget only reports focus inside the active window, so the dialog is
    // activated first.
    m_dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    CDVDImageText* pText = AddCaption();
    QTest::mouseDClick(m_canvas, Qt::LeftButton, Qt::NoModifier, Centre(*pText, m_canvas->GetOrigin()));
    ASSERT_TRUE(m_canvas->IsEditingText());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focused widget is recognised by its control id, not by pointer.
    EXPECT_EQ(ui::GetCtrlId(focused), CPhotoEditCanvas::kEditorId);
    QTest::keyClicks(focused, "Sea");
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(pText->Get_strText(), "Sea");
}

TEST_F(CanvasTest, TypingInAnEmptySpotMakesANewCaptionThere)
{
    // The click is 40 by 30 canvas pixels past the origin, on a spot with no sprite.
    const QPoint click = m_canvas->GetOrigin() + QPoint(40, 30);
    QTest::mouseDClick(m_canvas, Qt::LeftButton, Qt::NoModifier, click);
    auto* editor = dynamic_cast<CTransparentEdit*>(ui::FindCtrl(m_canvas, CPhotoEditCanvas::kEditorId));
    ASSERT_NE(editor, nullptr);
    editor->setText("Sea");
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter is the editor's, not the dialog's "Done".
    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_EQ(Photo(0)->Get_nSprintCount(), 1);
    auto* pText = static_cast<CDVDImageText*>(Photo(0)->GetDVDImageSpriteArray()[0]);
    EXPECT_EQ(pText->Get_strText(), "Sea");
    const float factor = m_canvas->GetFactor();
    // The stored position is in photo units: the canvas offset divided by the factor, rounded. A
    // factor of 0.5 gives (80, 60).
    EXPECT_EQ(ToQ(pText->Get_ptOrgPosition()), QPoint(int(40 / factor + 0.5), int(30 / factor + 0.5)));
}

TEST_F(CanvasTest, AnOverlappingAlbumWidePictureWinsTheClick)
{
    CDVDImageText* pText = AddCaption();
    const std::string picture = (m_folder / "photo1.jpg").string();
    auto* pProps = new CDVDImageProps(nullptr);
    pProps->Set_strPathName(picture);
    pProps->Set_srRange(CDVDImageSprite::RangeAlbum);
    // The picture starts at the caption's position and is 200 by 150, so it covers the caption's
    // centre.
    pProps->Set_ptPosition(pText->Get_ptOrgPosition());
    pProps->Set_szSize({200, 150});
    m_pAlbum->AddImageSprite(pProps, false);
    m_canvas->repaint();
    Mouse(m_canvas, QEvent::MouseButtonPress, Centre(*pText, m_canvas->GetOrigin()));
    // A press and release on that centre select the album-wide picture, not the caption under it.
    Mouse(m_canvas, QEvent::MouseButtonRelease, Centre(*pText, m_canvas->GetOrigin()), Qt::NoButton);
    EXPECT_EQ(m_canvas->GetSelectedSprite(), pProps);
}

TEST_F(CanvasTest, DraggingACaptionCornerChangesItsSizeOnePointAtATimeAndKeepsTheOppositeCorner)
{
    CDVDImageText* pText = AddCaption();
    const QPoint origin = m_canvas->GetOrigin();
    const CxRect before = pText->GetBoundRect({origin.x(), origin.y()});
    // The top-left handle; its opposite corner is the bottom-right one.
    const QPoint handle = ToQ(pText->GetHandle({origin.x(), origin.y()}, 1));
    Mouse(m_canvas, QEvent::MouseButtonPress, handle);
    for (int step = 1; step <= 3; ++step) {
        // Each move goes 30 pixels further up and left, and the size grows by exactly one point a
        // move: 25, 26, then 27.
        Mouse(m_canvas, QEvent::MouseMove, handle - QPoint(30 * step, 30 * step));
        EXPECT_EQ(pText->GetDVDImageTextFont().effect.nFontSize, 24 + step);
        const CxRect now = pText->GetBoundRect({origin.x(), origin.y()});
        // The tolerance of one pixel absorbs rounding as the caption is moved to keep its
        // bottom-right corner.
        EXPECT_NEAR(now.right, before.right, 1);
        EXPECT_NEAR(now.bottom, before.bottom, 1);
    }
    Mouse(m_canvas, QEvent::MouseButtonRelease, handle, Qt::NoButton);
    // The dialog's record follows, so the next caption gets the size too.
    EXPECT_EQ(m_dlg->GetCaptionFont().effect.nFontSize, 27);
}

TEST_F(CanvasTest, APictureKeepsTenPixelsAndDeletingItForgetsTheCopy)
{
    const QPoint origin = m_canvas->GetOrigin();
    ASSERT_TRUE(m_canvas->AddPicture((m_folder / "photo2.jpg").string(), origin.x() + 20, origin.y() + 20, 60, 40));
    // A file that does not exist is refused, and the first picture stays selected.
    EXPECT_FALSE(m_canvas->AddPicture((m_folder / "missing.png").string(), origin.x(), origin.y(), 60, 40));
    CDVDImageSprite* pProps = m_canvas->GetSelectedSprite();
    ASSERT_NE(pProps, nullptr);
    m_canvas->repaint();
    // Handle 4 is the right side, so only the width changes.
    const QPoint right = ToQ(pProps->GetHandle({origin.x(), origin.y()}, 4));
    Mouse(m_canvas, QEvent::MouseButtonPress, right);
    // 200 pixels left is far past the left edge, yet the width stops at about 10.
    Mouse(m_canvas, QEvent::MouseMove, right - QPoint(200, 0));
    Mouse(m_canvas, QEvent::MouseButtonRelease, right - QPoint(200, 0), Qt::NoButton);
    EXPECT_NEAR(pProps->Get_szSize().cx, 10, 1);

    m_canvas->OnCommand(CPhotoEditCanvas::ID_COPY);
    EXPECT_EQ(m_canvas->GetCopiedSprite(), pProps);
    // Deleting the copied sprite also clears the copy, so no pointer to the removed sprite
    // remains.
    m_canvas->OnCommand(CPhotoEditCanvas::ID_DELETE);
    EXPECT_EQ(Photo(0)->Get_nSprintCount(), 0);
    EXPECT_EQ(m_canvas->GetCopiedSprite(), nullptr);
}

TEST_F(CanvasTest, ApplyToAllMovesThePhotosSpritesToTheAlbum)
{
    AddCaption();
    m_canvas->AddText();
    // With nothing selected every sprite of the photo goes.
    QTest::mouseClick(m_canvas, Qt::LeftButton, Qt::NoModifier, {2, 2});
    m_canvas->OnCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    EXPECT_EQ(Photo(0)->Get_nSprintCount(), 0);
    // Both captions move to the album and are marked album-wide.
    ASSERT_EQ(m_pAlbum->Get_nSpriteCount(), 2);
    EXPECT_EQ(m_pAlbum->GetDVDImageSpriteArray()[0]->Get_srRange(), CDVDImageSprite::RangeAlbum);
}

TEST_F(CanvasTest, ACaptionTypedOnTheCanvasIsWhereTheSavedProjectDrawsIt)
{
    const QPoint click = m_canvas->GetOrigin() + QPoint(60, 80);
    QTest::mouseDClick(m_canvas, Qt::LeftButton, Qt::NoModifier, click);
    auto* editor = dynamic_cast<CTransparentEdit*>(ui::FindCtrl(m_canvas, CPhotoEditCanvas::kEditorId));
    ASSERT_NE(editor, nullptr);
    editor->setText("WWW");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(Photo(0)->Get_nSprintCount(), 1);
    const std::string saved = (m_folder / "saved.lmv").string();
    ASSERT_TRUE(m_project.SaveToFile(saved));

    CDVDProject reopened;
    std::vector<std::string> missing;
    ASSERT_TRUE(reopened.OpenFromFile(saved, missing, false));
    auto* pAlbum = static_cast<CDVDAlbumImage*>(reopened.GetDVDAlbumArray()[0]);
    CDVDImage* pPhoto = pAlbum->GetDVDImageArray()[0];
    const CDVDImageSprite* pCaption = pPhoto->GetDVDImageSpriteArray()[0];
    CxImage frame;
    // The photo is rendered at 720 by 576 from the reopened project, not from the canvas.
    const CSize size{720, 576};
    ASSERT_TRUE(pPhoto->LoadToCxImage(frame, &size, 0, false));
    // Positions scale with the frame's width and height; the caption starts inside its box.
    const CPoint pos = pCaption->Get_ptOrgPosition();
    // x is scaled from a 768-wide space to the 720-wide frame, so x = 384 lands at 360. y is used
    // as stored.
    const int left = pos.x * 720 / 768, top = pos.y;
    int nWhite = 0, nWhiteOutside = 0;
    // Every second pixel is sampled. Only near-white pixels, those with all three channels at 200
    // or more, are counted, sorted into a 200 by 80 box from the caption's start or outside it.
    for (int y = 0; y < 576; y += 2)
        for (int x = 0; x < 720; x += 2) {
            const testsupport::Rgb c = testsupport::PixelAt(frame, x, y);
            if (c.r < 200 || c.g < 200 || c.b < 200)
                continue;
            const bool bInside = x >= left && x < left + 200 && y >= top && y < top + 80;
            ++(bInside ? nWhite : nWhiteOutside);
        }
    EXPECT_GT(nWhite, 20);
    // Any white outside the box fails the test, so the saved caption must be drawn where it was
    // typed.
    EXPECT_EQ(nWhiteOutside, 0);
}

} // namespace
