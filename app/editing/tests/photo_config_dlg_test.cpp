/*
 * Drives the photo editing dialog and its pages against a fixture album whose photos Photo(i)
 * returns. Each test opens the dialog with OpenEditor, whose flag picks the duration page or the
 * page last shown. It then changes controls found by id or by accessor, and reads the photo back
 * after navigating or closing, or at once for pages that write on every change. A pan-and-zoom
 * fixture records message-box texts as warnings and clears the shared copy state. The closing
 * tests cover the text brush dialog, which changes the caller's style only on accept, and the
 * embedded preview.
 */
#include "photo_editor_fixture.h"

#include "editing/clipart_page.h"
#include "editing/custom_panzoom_page.h"
#include "editing/duration_page.h"
#include "editing/eliding_combo_box.h"
#include "editing/panzoom_page.h"
#include "editing/panzoom_preview_static.h"
#include "editing/photo_edit_canvas.h"
#include "editing/process_page.h"
#include "editing/subtitle_page.h"
#include "editing/text_brush_dlg.h"
#include "editing/text_page.h"

#include "draw/font.h"
#include "fadrix/panzoom.h"
#include "korrin/subtitle_font.h"
#include "preview/album_preview_container.h"
#include "previewcore/preview_messages.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/skin_tool_bar.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

namespace {

TEST_F(PhotoEditorTest, TheStartFlagOpensTheDurationsPageElseThePageLastShownEvenAfterCancel)
{
    {
        // The inner block destroys the first dialog before the next one opens, so the remembered
        // page must outlive the dialog and survive reject.
        auto dlg = OpenEditor(0);
        dlg->ShowTab(CPhotoConfigDlg::kSubtitleTab);
        dlg->reject();
    }
    EXPECT_EQ(OpenEditor(0)->GetCurrentTab(), CPhotoConfigDlg::kSubtitleTab);
    // Flag 1 overrides the remembered page with the duration page.
    EXPECT_EQ(OpenEditor(1)->GetCurrentTab(), CPhotoConfigDlg::kDurationTab);
}

TEST_F(PhotoEditorTest, TheSubsetListsOnlyItsPhotosWhenItHoldsTwoOrMore)
{
    auto whole = std::make_unique<CPhotoConfigDlg>(1, m_pAlbum);
    // A one-photo subset is ignored and the list shows all three photos.
    whole->m_subset = {2};
    whole->SetCurrentImage(Photo(2));
    whole->OnInitDialog();
    EXPECT_EQ(whole->GetPhotoList()->count(), 3);
    auto part = std::make_unique<CPhotoConfigDlg>(1, m_pAlbum);
    // With two or more photos the list holds just the subset, in its given order, so photo 2 comes
    // first.
    part->m_subset = {2, 0};
    part->SetCurrentImage(Photo(2));
    part->OnInitDialog();
    ASSERT_EQ(part->GetPhotoList()->count(), 2);
    EXPECT_EQ(part->GetPhotoList()->item(0)->text(), "0003");
    EXPECT_EQ(part->GetPhotoList()->item(1)->text(), "0001");
}

TEST_F(PhotoEditorTest, NextPhotoStoresThePagesIntoTheOldPhotoAndLoadsTheNewOne)
{
    auto dlg = OpenEditor(1);
    // 1332 picks custom durations and 1086 holds the photo's seconds, stored as
    // Get_nOrgTwoDuration.
    auto* custom = static_cast<QRadioButton*>(ui::FindCtrl(dlg->GetDurationPage(), 1332));
    auto* photoSeconds = static_cast<QLineEdit*>(ui::FindCtrl(dlg->GetDurationPage(), 1086));
    custom->click();
    photoSeconds->setText("7");
    // Moving on stores the typed 7 into photo 0 and loads photo 1. Its duration is still -1, which
    // loads with custom unchecked.
    dlg->Navigate(CPhotoConfigDlg::kNext);
    EXPECT_EQ(dlg->GetCurrentImage(), Photo(1));
    EXPECT_EQ(Photo(0)->Get_nOrgTwoDuration(), 7);
    EXPECT_EQ(Photo(1)->Get_nOrgTwoDuration(), -1);
    EXPECT_FALSE(custom->isChecked());
}

TEST_F(PhotoEditorTest, FourRightTurnsBringThePhotoBack)
{
    auto dlg = OpenEditor(1);
    for (int i = 0; i < 4; ++i) {
        dlg->Navigate(CPhotoConfigDlg::kRotateRight);
        // Angles go 90, 180, 270 and then back to 0 through the modulo.
        EXPECT_EQ(Photo(0)->Get_nRotateAngle(), (i + 1) * 90 % 360);
    }
    const CxImage* pShown = dlg->GetCanvas()->GetDisplayedPicture();
    EXPECT_GT(pShown->GetWidth(), pShown->GetHeight());
}

TEST_F(PhotoEditorTest, ThePhotoCommandsReachTheDialogFromItsChildrenAndActLikeTheNavigator)
{
    auto dlg = OpenEditor(1);
    QWidget* pChild = dlg->GetCanvas();
    // Routed from the canvas up to the dialog, 1084 acts as next, 1384 as previous, 1395 as a
    // right turn and 1396 as a left one. 1385 is not handled.
    ASSERT_TRUE(ui::RouteCommand(pChild, 1084));
    EXPECT_EQ(dlg->GetCurrentImage(), Photo(1));
    ASSERT_TRUE(ui::RouteCommand(pChild, 1384));
    EXPECT_EQ(dlg->GetCurrentImage(), Photo(0));
    ASSERT_TRUE(ui::RouteCommand(pChild, 1395));
    EXPECT_EQ(Photo(0)->Get_nRotateAngle(), 90);
    ASSERT_TRUE(ui::RouteCommand(pChild, 1396));
    EXPECT_EQ(Photo(0)->Get_nRotateAngle() % 360, 0);
    EXPECT_FALSE(ui::RouteCommand(pChild, 1385));
}

TEST_F(PhotoEditorTest, BothCustomDurationsAtZeroMakeThePhotoDurationOne)
{
    auto dlg = OpenEditor(1);
    auto* custom = static_cast<QRadioButton*>(ui::FindCtrl(dlg->GetDurationPage(), 1332));
    // 1323 holds the transition's seconds, stored as Get_nOrgOneDuration.
    auto* transition = static_cast<QLineEdit*>(ui::FindCtrl(dlg->GetDurationPage(), 1323));
    auto* photo = static_cast<QLineEdit*>(ui::FindCtrl(dlg->GetDurationPage(), 1086));
    custom->click();
    transition->setText("0");
    photo->setText("0");
    // As soon as both fields read 0 the page rewrites the photo field to 1, so the photo keeps at
    // least one second.
    EXPECT_EQ(photo->text(), "1");
    dlg->accept();
    EXPECT_EQ(Photo(0)->Get_nOrgOneDuration(), 0);
    EXPECT_EQ(Photo(0)->Get_nOrgTwoDuration(), 1);
}

TEST_F(PhotoEditorTest, IntensityResetsAndDefaultsDropTheRecord)
{
    auto dlg = OpenEditor(1);
    CPhotoEditOperProcessPage* page = dlg->GetProcessPage();
    using P = CPhotoEditOperProcessPage;
    // Slider positions are 255 above the stored values: slider 0 shows -255, and cyan-red at 300
    // stores 300 − 255 = 45.
    page->GetSlider(P::kBrightness)->setValue(0);
    EXPECT_EQ(page->GetValue(P::kBrightness)->text(), "-255");
    page->GetSlider(P::kGamma)->setValue(60);
    page->GetSlider(P::kCyanRed)->setValue(300);
    // A non-default slider creates the photo's intensity record at once, without navigating.
    ASSERT_NE(Photo(0)->Get_pPhotoIntensityParam(), nullptr);
    EXPECT_EQ(Photo(0)->Get_pPhotoIntensityParam()->cyanred, 45);

    // The reset sets brightness and contrast to 0 and gamma to 20, and moves the gamma slider with
    // them, but leaves cyan-red at 45.
    page->OnResetBrightness();
    const _tagPhotoIntensityParam* pParam = Photo(0)->Get_pPhotoIntensityParam();
    ASSERT_NE(pParam, nullptr);
    EXPECT_EQ(pParam->brightness, 0);
    EXPECT_EQ(pParam->contrast, 0);
    EXPECT_EQ(pParam->gamma, 20);
    EXPECT_EQ(pParam->cyanred, 45);
    EXPECT_EQ(page->GetSlider(P::kGamma)->value(), 20);

    // Slider 255 stores cyan-red 0. With every value back at its default, the record is removed
    // and the getter returns null.
    page->GetSlider(P::kCyanRed)->setValue(255);
    EXPECT_EQ(Photo(0)->Get_pPhotoIntensityParam(), nullptr);
}

// The editor shows the skin's bars and gives them back when it goes: their clicks navigate, switch pages
// and start the preview as the dialog's own buttons would.
TEST_F(PhotoEditorTest, TheSkinsBarsDriveTheEditorAndReturnToTheSkin)
{
    {
        auto dlg = OpenEditor(1);
        CCoolButtonBar* nav = dlg->GetNavBar();
        // The navigator and the tab bar are the skin's own widgets, not copies.
        ASSERT_EQ(nav, &m_minorSkin.m_photoEditNavigatorButton);
        ASSERT_EQ(dlg->GetTabBar(), m_mainSkin.GetPhotoToolBar());
        EXPECT_EQ(dlg->GetTabBar()->height(), m_mainSkin.GetPhotoToolBar()->GetTabHeight());
        // The stop and preview bars share one rectangle, and only one of them is visible at a
        // time.
        EXPECT_EQ(dlg->GetStopBar()->geometry(), dlg->GetPreviewBar()->geometry());
        // On the first photo only "next", "last" and the turns can be pressed.
        const bool expected[] = {false, false, true, true, true, true, true};
        for (int i = 0; i < CPhotoConfigDlg::kNavCount; ++i)
            EXPECT_EQ(nav->IsButtonEnabled(i), expected[i]) << i;

        // The skin draws button i of the navigator 30 pixels after button i - 1.
        const auto clickNav = [&](int nButton) {
            QTest::mouseClick(nav, Qt::LeftButton, {}, {30 * nButton + 10, 10});
            QApplication::processEvents();
        };
        // Two nexts from photo 0 reach the last of three photos, which disables next and enables
        // previous.
        clickNav(CPhotoConfigDlg::kNext);
        clickNav(CPhotoConfigDlg::kNext);
        EXPECT_EQ(dlg->GetCurrentImage(), Photo(2));
        EXPECT_FALSE(nav->IsButtonEnabled(CPhotoConfigDlg::kNext));
        EXPECT_TRUE(nav->IsButtonEnabled(CPhotoConfigDlg::kPrevious));
        clickNav(CPhotoConfigDlg::kRotateLeft);
        EXPECT_EQ(Photo(2)->Get_nRotateAngle(), 270);

        // Tab i of the photo tab bar starts 17 + 113 i pixels in.
        QTest::mouseClick(dlg->GetTabBar(), Qt::LeftButton, {}, {17 + 113 * CPhotoConfigDlg::kProcessTab + 50, 14});
        QApplication::processEvents();
        EXPECT_EQ(dlg->GetCurrentTab(), CPhotoConfigDlg::kProcessTab);
        EXPECT_TRUE(dlg->GetProcessPage()->isVisible());

        QTest::mouseClick(dlg->GetPreviewBar(), Qt::LeftButton, {}, {10, 10});
        QApplication::processEvents();
        // While playing, the stop bar replaces the preview bar and previous is disabled.
        EXPECT_TRUE(dlg->GetStopBar()->isVisible());
        EXPECT_FALSE(nav->IsButtonEnabled(CPhotoConfigDlg::kPrevious));
        QTest::mouseClick(dlg->GetStopBar(), Qt::LeftButton, {}, {10, 10});
        QApplication::processEvents();
        EXPECT_TRUE(dlg->GetPreviewBar()->isVisible());
        EXPECT_FALSE(dlg->GetStopBar()->isVisible());
    }
    // Once the dialog is destroyed, every bar it borrowed has no parent again and is back with the
    // skin.
    for (QWidget* bar : std::initializer_list<QWidget*>{
             &m_minorSkin.m_photoEditNavigatorButton, &m_minorSkin.m_photoEditPreviewPlayButton,
             &m_minorSkin.m_photoEditPreviewStopButton, &m_minorSkin.m_photoEditResetButton,
             &m_minorSkin.m_photoEditResetButton2, m_mainSkin.GetPhotoToolBar()})
        EXPECT_EQ(bar->parent(), nullptr);
}

// Opens the editor with flag 0 on the pan-and-zoom page and records each message box's text
// instead of showing it.
class PanZoomTest : public PhotoEditorTest {
protected:
    void SetUp() override
    {
        PhotoEditorTest::SetUp();
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_warnings.push_back(box.text); });
        // The copy flag and clipboard are global, so they are cleared here to keep one test's copy
        // out of another test's paste.
        PanZoomPositionCopied = 0;
        GetPanZoomClipboard() = _tagPanZoomWorkParamEx();
        m_dlg = OpenEditor(0);
        m_dlg->ShowTab(CPhotoConfigDlg::kPanZoomTab);
        m_page = m_dlg->GetCustomPanZoomPage();
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        ui::SetMessageBoxHandler({});
        PhotoEditorTest::TearDown();
    }
    void Type(int nWhich, CPhotoEditOperCustomPanZoomPage::Field field, const char* pszText)
    {
        m_page->GetEdit(nWhich, field)->setText(pszText);
    }
    // Reads one begin value from the preview of nWhich. values is indexed by field, so pan X, pan
    // Y, zoom and rotate must be 0 to 3 in that order.
    double Begin(int nWhich, CPhotoEditOperCustomPanZoomPage::Field field)
    {
        const _tagPanZoomWorkParamEx& param = m_page->GetPreview(nWhich)->m_param;
        const double values[] = {param.dBeginX, param.dBeginY, param.dBeginZoom, param.dBeginRotate};
        return values[field];
    }
    std::vector<std::string> m_warnings;
    std::unique_ptr<CPhotoConfigDlg> m_dlg;
    CPhotoEditOperCustomPanZoomPage* m_page = nullptr;
};

using Page = CPhotoEditOperCustomPanZoomPage;

TEST_F(PanZoomTest, AMotionEqualToAPresetIsStoredAsThePresetAndAnyOtherAsCustom)
{
    m_dlg->GetPanZoomPage()->SwitchToCustom();
    const int nPreset = 5;
    // Preset 5 loaded into the custom editor gives a motion equal to the preset, so it is stored
    // as 5 and not as custom.
    m_page->LoadPreset(nPreset);
    m_dlg->Navigate(CPhotoConfigDlg::kNext);
    EXPECT_EQ(Photo(0)->Get_nPanZoom(), nPreset);

    m_dlg->Navigate(CPhotoConfigDlg::kPrevious);
    ASSERT_EQ(m_dlg->GetCurrentImage(), Photo(0));
    EXPECT_TRUE(m_page->GetEdit(Page::kStart, Page::kZoom)->isEnabled());
    // Any change makes the motion custom (-2), with pan kept in hundredths: 12.5 × 100 = 1250.
    Type(Page::kStart, Page::kPanX, "12.5");
    m_dlg->Navigate(CPhotoConfigDlg::kNext);
    EXPECT_EQ(Photo(0)->Get_nPanZoom(), -2);
    ASSERT_NE(Photo(0)->Get_pPhotoPanZoomSaveParam(), nullptr);
    EXPECT_EQ(Photo(0)->Get_pPhotoPanZoomSaveParam()->pan_x_b, 1250);
}

TEST_F(PanZoomTest, ValuesBeyondTheirRangeAreClampedAfterAWarning)
{
    m_dlg->GetPanZoomPage()->SwitchToCustom();
    // Zoom is clamped into 20 to 500 and rotate up to -360, each with a warning. A value in range
    // is stored as typed and gives no warning.
    struct Case {
        Page::Field field;
        const char* pszTyped;
        double dStored;
        bool bWarned;
    } cases[] = {
        {Page::kZoom, "19.99", 20, true},
        {Page::kZoom, "500.004", 500, true},
        {Page::kRotate, "-361", -360, true},
        {Page::kRotate, "-10.7", -10.7, false},
    };
    for (const Case& c : cases) {
        m_warnings.clear();
        Type(Page::kEnd, c.field, c.pszTyped);
        EXPECT_DOUBLE_EQ(Begin(Page::kEnd, c.field), c.dStored) << c.pszTyped;
        EXPECT_EQ(!m_warnings.empty(), c.bWarned) << c.pszTyped;
    }
    EXPECT_EQ(m_page->GetRotateSlider(Page::kEnd)->value(), 350);
    // The edit keeps the typed -10.7 unrounded, while the slider holds an integer position.
    EXPECT_EQ(m_page->GetEdit(Page::kEnd, Page::kRotate)->text(), "-10.7");
}

TEST_F(PanZoomTest, ResetStartLeavesTheEndAndPasteWithoutACopyResetsBoth)
{
    m_dlg->GetPanZoomPage()->SwitchToCustom();
    Type(Page::kStart, Page::kPanX, "30");
    Type(Page::kEnd, Page::kZoom, "150");
    // The start reset bar is the skin's; its click reaches the page as a posted message.
    QTest::mouseClick(m_page->GetResetBar(Page::kStart), Qt::LeftButton, {}, {10, 10});
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Begin(Page::kStart, Page::kPanX), 0);
    EXPECT_DOUBLE_EQ(Begin(Page::kEnd, Page::kZoom), 150);
    EXPECT_EQ(m_page->GetEdit(Page::kEnd, Page::kZoom)->text(), "150");

    // SetUp cleared the copy flag, so paste resets both ends: zoom goes back to 100, shown with
    // two decimals.
    m_page->OnPastePosition();
    EXPECT_DOUBLE_EQ(Begin(Page::kEnd, Page::kZoom), 100);
    EXPECT_EQ(m_page->GetEdit(Page::kEnd, Page::kZoom)->text(), "100.00");
}

TEST_F(PanZoomTest, PastingACopiedMotionOnAnAlbumPhotoMakesItCustom)
{
    m_dlg->GetPanZoomPage()->SwitchToCustom();
    Type(Page::kStart, Page::kPanY, "-40");
    m_page->OnCopyPosition();
    m_dlg->Navigate(CPhotoConfigDlg::kNext);
    // Photo 1 is at -1, and its edits are disabled until the page changes mode.
    ASSERT_EQ(Photo(1)->Get_nPanZoom(), -1);
    EXPECT_FALSE(m_page->GetEdit(Page::kStart, Page::kPanY)->isEnabled());
    // Pasting switches the page to custom mode and fills in the copied values, so accept stores
    // photo 1 as custom.
    m_page->OnPastePosition();
    EXPECT_EQ(m_dlg->GetPanZoomPage()->GetMode(), CPhotoEditOperPanZoomPage::kModeCustom);
    EXPECT_DOUBLE_EQ(Begin(Page::kStart, Page::kPanY), -40);
    m_dlg->accept();
    EXPECT_EQ(Photo(1)->Get_nPanZoom(), -2);
}

TEST_F(PanZoomTest, DraggingAPreviewPinsThePanAt100AndMovesOnlyItsPanEdits)
{
    m_dlg->GetPanZoomPage()->SwitchToCustom();
    CPanZoomPreviewStatic* preview = m_page->GetPreview(Page::kStart);
    const QPoint start(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, start, preview->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(preview, &press);
    // These moves go far past the preview's width. Pan X stops at 100, and the zoom edit is left
    // alone.
    for (int x : {200, 600, 900}) {
        const QPoint at(x, 10);
        QMouseEvent move(QEvent::MouseMove, at, preview->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
    }
    EXPECT_DOUBLE_EQ(Begin(Page::kStart, Page::kPanX), 100);
    EXPECT_EQ(m_page->GetEdit(Page::kStart, Page::kPanX)->text(), "100.00");
    EXPECT_EQ(m_page->GetEdit(Page::kStart, Page::kZoom)->text(), "100.00");
}

TEST_F(PhotoEditorTest, ClosingWritesTheSubtitleFontSizeBackClampedTo36)
{
    // 48 is over the limit, so the page shows 36, and closing writes 36 to the album and to the
    // saved settings.
    m_pAlbum->GetDVDSubtitleFont().Set_nFontSize(48);
    {
        auto dlg = OpenEditor(1);
        EXPECT_EQ(dlg->GetSubtitlePage()->GetSizeEdit()->text(), "36");
        dlg->GetSubtitlePage()->GetTextEdit()->setText("On the beach");
        dlg->accept();
    }
    EXPECT_EQ(m_pAlbum->GetDVDSubtitleFont().Get_nFontSize(), 36);
    EXPECT_EQ(Photo(0)->Get_strOrgSubtilte(), "On the beach");
    CSubtitleFontSettings saved;
    saved.Load();
    EXPECT_EQ(saved.m_font.Get_nFontSize(), 36);
}

TEST_F(PhotoEditorTest, EveryPagesControlsStartAtItsTop)
{
    auto dlg = OpenEditor(1);
    for (int nTab = 0; nTab < CPhotoConfigDlg::kTabCount; ++nTab) {
        dlg->ShowTab(nTab);
        // 1209 is the stacked widget that holds the pages. activate lays the page out so each
        // child's y is set.
        QWidget* pPage = static_cast<QStackedWidget*>(ui::FindCtrl(dlg.get(), 1209))->currentWidget();
        pPage->layout()->activate();
        int nTop = pPage->height();
        for (QWidget* pChild : pPage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!pChild->isHidden())
                nTop = std::min(nTop, pChild->y());
        // The topmost visible direct child of each page must start within 24 pixels of the page's
        // top.
        EXPECT_LT(nTop, 24) << "tab " << nTab;
    }
}

TEST_F(PhotoEditorTest, ATransitionNameTooLongForTheFieldEndsWithAnEllipsis)
{
    auto dlg = OpenEditor(1);
    auto* pBox = dynamic_cast<CElidingComboBox*>(ui::FindCtrl(dlg->GetDurationPage(), 1325));
    ASSERT_NE(pBox, nullptr);
    const QString name = "Star - 6 Points-Rotate(45 Degrees) Clockwise";
    pBox->addItem(name);
    pBox->setCurrentIndex(pBox->count() - 1);
    // At 110 pixels the name becomes a prefix plus the ellipsis U+2026. Made 80 pixels wider than
    // the text's advance, it shows whole.
    pBox->resize(110, pBox->sizeHint().height());
    EXPECT_TRUE(pBox->ShownText().endsWith(QChar(0x2026))) << pBox->ShownText().toStdString();
    EXPECT_TRUE(name.startsWith(pBox->ShownText().chopped(1)));
    pBox->resize(pBox->fontMetrics().horizontalAdvance(name) + 80, pBox->height());
    EXPECT_EQ(pBox->ShownText(), name);
}

TEST_F(PhotoEditorTest, ObjectButtonsWaitForASelectedObjectFromTheStart)
{
    auto dlg = OpenEditor(1);
    // Add Selected to All and Delete Selected Object on the text page; Add Selected to All on the clip-art page.
    for (QWidget* pButton : {ui::FindCtrl(dlg->GetTextPage(), 1358), ui::FindCtrl(dlg->GetTextPage(), 1385),
                             ui::FindCtrl(dlg->GetClipArtPage(), 1358)}) {
        ASSERT_NE(pButton, nullptr);
        EXPECT_FALSE(pButton->isEnabled()) << ui::GetCtrlId(pButton);
    }
}

TEST_F(PhotoEditorTest, AnAlbumFontFileFromElsewhereBecomesTheSystemsSansSerif)
{
    CDVDSubtitleFont& font = m_pAlbum->GetDVDSubtitleFont();
    font.Set_strFontFileName("C:\\Windows\\Fonts\\arial.ttf");
    OpenEditor(1)->accept();
    // On accept, a font path like this one is replaced by the file ResolveFontFile gives for
    // sans-serif.
    EXPECT_EQ(font.Get_strFontFileName(), ResolveFontFile("sans-serif"));
}

TEST_F(PhotoEditorTest, ClosingSavesTheCaptionFontAsTheNextDefault)
{
    {
        auto dlg = OpenEditor(1);
        auto* size = static_cast<QLineEdit*>(ui::FindCtrl(dlg->GetTextPage(), 1223));
        size->setText("41");
        EXPECT_EQ(dlg->GetCaptionFont().nSize, 41);
        // The caption size is saved as the next default even though the dialog is rejected.
        dlg->reject();
    }
    CTextFontSettings saved;
    saved.Load();
    EXPECT_EQ(saved.m_font.nSize, 41);
}

TEST(TextBrush, AGradientIsTakenWithAngle90AndCancelKeepsTheCallersStyle)
{
    _TextBrushStyle style;
    style.nKind = _TextBrushStyle::Solid;
    style.clrSolid = 0x123456;
    style.nGradientAngle = 30;
    {
        CTextBrushDlg dlg(&style);
        // The injected chooser answers every colour request with green.
        dlg.SetColourChooser([](QWidget*, COLORREF) { return std::optional<COLORREF>(0x00FF00); });
        dlg.SelectKind(_TextBrushStyle::Gradient);
        dlg.OnColour1();
        dlg.reject();
    }
    // Rejecting leaves the caller's style as it was: solid, with angle 30.
    EXPECT_EQ(style.nKind, _TextBrushStyle::Solid);
    EXPECT_EQ(style.nGradientAngle, 30);
    CTextBrushDlg dlg(&style);
    dlg.SetColourChooser([](QWidget*, COLORREF) { return std::optional<COLORREF>(0x00FF00); });
    dlg.SelectKind(_TextBrushStyle::Gradient);
    dlg.OnColour1();
    dlg.accept();
    // Accepting writes the gradient with angle 90, white as its first colour and the chosen green
    // as its second.
    EXPECT_EQ(style.nKind, _TextBrushStyle::Gradient);
    EXPECT_EQ(style.nGradientAngle, 90);
    EXPECT_EQ(style.clrGradient1, 0xFFFFFFu);
    EXPECT_EQ(style.clrGradient2, 0x00FF00u);
}

} // namespace

namespace {

TEST_F(PhotoEditorTest, PreviewPlaysInTheCanvasPlaceAndStopSelectsThePhotoItStoppedOn)
{
    auto dlg = OpenEditor(1);
    dlg->SelectPhoto(Photo(1), true);
    dlg->GetPhotoList()->item(0)->setSelected(false);
    dlg->GetPhotoList()->item(1)->setSelected(true);
    QApplication::processEvents();

    // Starting the preview hides the canvas, disables the list and swaps the preview bar for the
    // stop bar. The finish message undoes all of this.
    dlg->StartPreview();
    CAlbumPreviewDlg* pPlayer = dlg->GetPreviewPage()->GetPreview();
    EXPECT_TRUE(pPlayer->IsPreviewRunning());
    EXPECT_TRUE(dlg->GetPreviewPage()->isVisible());
    EXPECT_FALSE(dlg->GetCanvas()->isVisible());
    EXPECT_FALSE(dlg->GetPhotoList()->isEnabled());
    EXPECT_FALSE(dlg->GetPreviewBar()->isVisible());
    EXPECT_TRUE(dlg->GetStopBar()->isVisible());
    // The preview starts from the photo being edited, with its transition.
    EXPECT_EQ(m_pAlbum->Get_pActiveDVDImage(), Photo(1));

    // The album's end, as the preview page reports it.
    ui::SendMessage(dlg.get(), WM_PREVIEW_COMMAND, kPreviewFinishedAll, 0);
    EXPECT_FALSE(pPlayer->IsPreviewRunning());
    EXPECT_FALSE(dlg->GetPreviewPage()->isVisible());
    EXPECT_TRUE(dlg->GetCanvas()->isVisible());
    EXPECT_TRUE(dlg->GetPhotoList()->isEnabled());
    EXPECT_TRUE(dlg->GetPreviewBar()->isVisible());
    EXPECT_FALSE(dlg->GetStopBar()->isVisible());
    // The slide index is also used as a photo index. The preview started from photo 1, so it
    // cannot stop before it.
    const int nStoppedOn = dlg->GetPreviewPage()->GetCurrentSlideIndex();
    ASSERT_GE(nStoppedOn, 1);
    EXPECT_EQ(dlg->GetCurrentImage(), Photo(nStoppedOn));
    EXPECT_TRUE(dlg->GetPhotoList()->item(nStoppedOn)->isSelected());
}

} // namespace
