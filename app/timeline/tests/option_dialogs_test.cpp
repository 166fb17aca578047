/*
 * Drives the photo options dialog through its members. The tests check how the duration group
 * derives the display time from a sound annotation, how zero durations are raised, and that photo
 * settings change only when the dialog is accepted.
 */
#include "timeline_fixture.h"

#include "timeline/duration_group.h"
#include "timeline/photo_options_dlg.h"

#include "korrin/photo_params.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

TEST_F(TimelineTest, SameAsAnnotationFitsThePhotoToItsSound)
{
    struct Case {
        uint32_t dwAnnotationMs;
        int nTransition;
        int nPhoto;
    };
    // Expected display times: 10 s of sound minus a 3 s transition leaves 7 s. For 2 s minus 3 s
    // the result would fall below zero, so the photo gets 1 s.
    for (const Case& c : {Case{10000, 3, 7}, Case{2000, 3, 1}}) {
        SCOPED_TRACE(c.dwAnnotationMs);
        MakeAlbum({{-1, -1}});
        Photo(0)->SetAnnotation("voice.wav", c.dwAnnotationMs);
        CPhotoOptionsDlg dialog(Photo(0), nullptr);
        dialog.m_pDurations->SetCustom(true);
        dialog.m_pDurations->m_pCustomTrans->setValue(c.nTransition);
        dialog.OnSameAsAnnotation();
        EXPECT_TRUE(dialog.m_pDurations->IsCustom());
        EXPECT_EQ(dialog.m_pDurations->CustomPhoto(), c.nPhoto);
    }
}

TEST_F(TimelineTest, ZeroForBothDurationsGivesThePhotoOneSecond)
{
    MakeAlbum({{2, 5}});
    CPhotoOptionsDlg dialog(Photo(0), nullptr);
    dialog.m_pDurations->m_pCustomTrans->setValue(0);
    dialog.m_pDurations->m_pCustomPhoto->setValue(0);
    // The display field already reads 1 once both are set to 0, before OK is pressed.
    EXPECT_EQ(dialog.m_pDurations->CustomPhoto(), 1);
    dialog.accept();
    EXPECT_EQ(Photo(0)->Get_nOrgOneDuration(), 0);
    EXPECT_EQ(Photo(0)->Get_nOrgTwoDuration(), 1);
}

TEST_F(TimelineTest, PhotoOptionsStoreOnlyOnOk)
{
    MakeAlbum({{4, 6}});
    Photo(0)->Set_nPanZoom(2, nullptr);
    Photo(0)->SetAnnotation("voice.wav", 5000);
    {
        CPhotoOptionsDlg dialog(Photo(0), nullptr);
        dialog.m_pDurations->SetCustom(false);
        dialog.m_pEnableAnnotation->setChecked(false);
        dialog.reject();
    }
    EXPECT_EQ(Photo(0)->Get_nOrgTwoDuration(), 6);
    ASSERT_NE(Photo(0)->Get_pAnnotation(), nullptr);
    EXPECT_EQ(Photo(0)->Get_nPanZoom(), 2);

    CPhotoOptionsDlg dialog(Photo(0), nullptr);
    EXPECT_EQ(dialog.m_pAnnotationLength->text(), "0:00:05");
    dialog.m_pDurations->SetCustom(false);
    dialog.m_pEnableAnnotation->setChecked(false);
    dialog.m_pAlbumPanZoom->setChecked(true);
    dialog.accept();
    // With custom durations off, the annotation unchecked and album pan/zoom chosen, OK stores -1
    // for both durations and for pan/zoom and drops the annotation.
    EXPECT_EQ(Photo(0)->Get_nOrgOneDuration(), -1);
    EXPECT_EQ(Photo(0)->Get_nOrgTwoDuration(), -1);
    EXPECT_EQ(Photo(0)->Get_pAnnotation(), nullptr);
    EXPECT_EQ(Photo(0)->Get_nPanZoom(), -1);
}

TEST_F(TimelineTest, PhotoOptionsWithoutAChosenPresetFollowTheAlbumAgain)
{
    MakeAlbum({{2, 5}});
    _tagPhotoPanZoomSaveParam custom;
    custom.zoom_e = 12345; // no preset moves like this
    Photo(0)->Set_nPanZoom(-2, &custom);
    ASSERT_EQ(Photo(0)->Get_nPanZoom(), -2);
    CPhotoOptionsDlg dialog(Photo(0), nullptr);
    EXPECT_TRUE(dialog.m_pPresetPanZoom->isChecked());
    // The preset radio starts checked even though no preset matches, and OK with no preset picked
    // stores -1 for pan/zoom.
    dialog.accept();
    EXPECT_EQ(Photo(0)->Get_nPanZoom(), -1);
}
