// The VCD job's pure parts: playback-control links, the capacity check, the still geometry and what
// the dialog shows for each message.
#include "production/job_progress.h"
#include "production/vcd_job.h"
#include "production/vcd_job_progress.h"
#include "production/vcd_layout_links.h"
#include "production/vcd_still_picture.h"

#include "mostrum/mpeg_encoder.h"
#include "vcdimage/image_sink.h"

#include <gtest/gtest.h>

namespace {

// Seven albums, all on the disc, at three a page make three menu pages: albums 1–3, 4–6 and 7
// alone.
TEST(VcdLayoutLinks, SevenAlbumsAtThreeAPage)
{
    const VcdAlbumsOnDisc seven(7, true);
    EXPECT_EQ(GetVcdMenuPageCount(7, 3), 3);
    // The last bool picks the name form: true names an album's list ("playlist-album-007"), false
    // names its first photo ("-001" appended).
    EXPECT_EQ(GetSelectionOptions(3, seven, 3, true), std::vector<std::string>{"playlist-album-007"});
    // Page 2 holds albums 4 to 6, one option each, in album order.
    EXPECT_EQ(GetSelectionOptions(2, seven, 3, false),
              (std::vector<std::string>{"playlist-album-004-001", "playlist-album-005-001", "playlist-album-006-001"}));
    // The default of a full page is its first album's entry.
    EXPECT_EQ(GetSelectionDefault(2, seven, 3, false), "playlist-album-004-001");
    struct Case {
        int nPage;
        bool bSvcd;
        // The three links, as the expected values show: previous, next, and the page to go back
        // to, which is empty for menu pages.
        VcdListLinks links;
    };
    // Page 1 is its own previous page; the last page's next link wraps round to album 1 in the
    // form the bool picks.
    const Case cases[] = {
        {1, true, {"Selection-menu-01", "Selection-menu-02", ""}},
        {2, false, {"Selection-menu-01", "Selection-menu-03", ""}},
        {3, true, {"Selection-menu-02", "playlist-album-001", ""}},
        {3, false, {"Selection-menu-02", "playlist-album-001-001", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSelectionLinks(c.nPage, seven, 3, c.bSvcd), c.links) << "page " << c.nPage;

    // Albums: the first and last go back to their own menu page.
    EXPECT_EQ(GetSvcdAlbumLinks(1, 7, 3),
              (VcdListLinks{"Selection-menu-01", "playlist-album-002", "Selection-menu-01"}));
    // Album 4 goes back to page 2, since (4 − 1) / 3 + 1 = 2.
    EXPECT_EQ(GetSvcdAlbumLinks(4, 7, 3),
              (VcdListLinks{"playlist-album-003", "playlist-album-005", "Selection-menu-02"}));
    // The last album has no next album, so its next link goes to its own page 3.
    EXPECT_EQ(GetSvcdAlbumLinks(7, 7, 3),
              (VcdListLinks{"playlist-album-006", "Selection-menu-03", "Selection-menu-03"}));
    // Photos: the last photo of an album leads into the next album; of the last album, to its page.
    EXPECT_EQ(GetVcdPhotoLinks(3, 1, 2, seven, 3),
              (VcdListLinks{"Selection-menu-01", "playlist-album-003-002", "Selection-menu-01"}));
    // Arguments are album, photo, photo count, albums on the disc and albums a page: photo 2 of 2
    // of album 3 leads on to album 4's first photo, and back to page 1.
    EXPECT_EQ(GetVcdPhotoLinks(3, 2, 2, seven, 3),
              (VcdListLinks{"playlist-album-003-001", "playlist-album-004-001", "Selection-menu-01"}));
    // A lone photo of the last album has no neighbour, so all three links go to page 3.
    EXPECT_EQ(GetVcdPhotoLinks(7, 1, 1, seven, 3),
              (VcdListLinks{"Selection-menu-03", "Selection-menu-03", "Selection-menu-03"}));
}

// A VCD holds nothing of a video album or an album without photos: no link leads to a list the disc
// does not have, and playing goes on with the next album it holds.
TEST(VcdLayoutLinks, AlbumsNotOnAVcdAreSteppedOver)
{
    // Albums 1, 3 and 4 (of 2 photos each) on the disc; at two a page.
    const VcdAlbumsOnDisc albums{false, false, true, true, false};
    // Page 1 (albums 1 and 2) still has one option per album, but each is empty because neither
    // album is on the disc.
    EXPECT_EQ(GetSelectionOptions(1, albums, 2, false), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(GetSelectionOptions(2, albums, 2, false),
              (std::vector<std::string>{"playlist-album-003-001", "playlist-album-004-001"}));
    // Page 3 holds only album 5, which is not on the disc.
    EXPECT_EQ(GetSelectionOptions(3, albums, 2, false), std::vector<std::string>{""});
    // A page's default plays the first album on the disc from its first album on; none after the last.
    EXPECT_EQ(GetSelectionDefault(1, albums, 2, false), "playlist-album-003-001");
    // No album from 5 on is on the disc, so page 3 has no default.
    EXPECT_EQ(GetSelectionDefault(3, albums, 2, false), "");
    // The last page goes on with the first album on the disc.
    EXPECT_EQ(GetSelectionLinks(3, albums, 2, false),
              (VcdListLinks{"Selection-menu-02", "playlist-album-003-001", ""}));
    // Album 5 is not on the disc, so after album 4's last photo play returns to page 2, album 4's
    // page.
    EXPECT_EQ(GetVcdPhotoLinks(4, 2, 2, albums, 2),
              (VcdListLinks{"playlist-album-004-001", "Selection-menu-02", "Selection-menu-02"}));
    const VcdAlbumsOnDisc gap{true, false, true};
    // At one album a page album 2 is skipped, so the next link goes to album 3; the way back is
    // page 1.
    EXPECT_EQ(GetVcdPhotoLinks(1, 2, 2, gap, 1),
              (VcdListLinks{"playlist-album-001-001", "playlist-album-003-001", "Selection-menu-01"}));
    // Nothing on the disc: the menu is all there is.
    const VcdAlbumsOnDisc none{false, false};
    // With no albums on the disc there is one page, whose previous link is itself and whose next
    // link is empty.
    EXPECT_EQ(GetSelectionLinks(1, none, 6, false), (VcdListLinks{"Selection-menu-01", "", ""}));
    EXPECT_EQ(GetSelectionDefault(1, none, 6, false), "");
}

TEST(VcdLayoutLinks, OneAlbumOnePage)
{
    // One album at six a page still makes one page.
    EXPECT_EQ(GetVcdMenuPageCount(1, 6), 1);
    EXPECT_EQ(GetSelectionLinks(1, VcdAlbumsOnDisc{true}, 6, true),
              (VcdListLinks{"Selection-menu-01", "playlist-album-001", ""}));
    // The only album has no neighbours, so every link goes back to the only page.
    EXPECT_EQ(GetSvcdAlbumLinks(1, 1, 6),
              (VcdListLinks{"Selection-menu-01", "Selection-menu-01", "Selection-menu-01"}));
}

TEST(VcdLayoutLinks, AnImageOfExactlyTheCapacityIsRefused)
{
    const uint32_t nCapacity = GetVcdImageCapacity();
    // 74 minutes of 75 sectors a second is 333,000 sectors; less 150 gives 332,850.
    EXPECT_EQ(nCapacity, 74u * 60 * 75 - 150);
    EXPECT_TRUE(FitsOnVcdDisc(nCapacity - 1, nCapacity));
    // The check is strict: an image of exactly the capacity does not fit.
    EXPECT_FALSE(FitsOnVcdDisc(nCapacity, nCapacity));
}

TEST(VcdLayoutLinks, ABlankDiscsCapacityFromItsLeadOutTime)
{
    const struct {
        uint8_t m, s, f;
        uint32_t nCapacity;
    } cases[] = {
        {79, 59, 74, 80u * 60 * 75 - 1 - 150}, // an 80-minute CD-R
        {0, 2, 1, 1},                          // just past the lead-in
        {0, 2, 0, GetVcdImageCapacity()},      // no room at all: not a time a blank disc has
        {0xff, 0xff, 0xff, GetVcdImageCapacity()},
        {100, 0, 0, GetVcdImageCapacity()},
        {60, 60, 0, GetVcdImageCapacity()},
    };
    for (const auto& c : cases) {
        // Every other byte stays zero; only bytes 21 to 23 carry the minute, second and frame.
        uint8_t info[34] = {};
        info[21] = c.m;
        info[22] = c.s;
        info[23] = c.f;
        EXPECT_EQ(GetVcdDiscCapacity(info), c.nCapacity) << int(c.m) << ":" << int(c.s) << ":" << int(c.f);
    }
}

TEST(VcdStillPicture, CroppedTargetAndFilterKernel)
{
    struct Case {
        bool bPAL, bCrop;
        int nPercent;
        StillSize size;
    };
    // Without cropping, or at 0 %, the PAL target is the full 704×576; PAL at 10 % and at 30 %
    // both give 636×518.
    const Case cases[] = {
        {true, false, 10, {704, 576}}, {true, true, 0, {704, 576}},   {true, true, 10, {636, 518}},
        {true, true, 30, {636, 518}},  {false, true, 25, {528, 360}}, {false, true, -1, {636, 432}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHiResStillTarget(c.bPAL, c.bCrop, c.nPercent), c.size) << c.nPercent;
    // Across these three inputs the kernel grows from 3 to 5 to 7 taps.
    EXPECT_EQ(GetAntiFlickerKernel(1024, 576), 3);
    EXPECT_EQ(GetAntiFlickerKernel(1612, 100), 5);
    EXPECT_EQ(GetAntiFlickerKernel(100, 1728), 7);
}

struct ProgressCase {
    const char* pszWhat;
    bool bVcd;
    uint64_t nTotal;
    // Each message is sent with its wParam and lParam as given.
    std::vector<std::array<uint64_t, 3>> messages; // message, wParam, lParam
    std::string strStatus;
    int nPosition;
    std::string strBarText;
};

TEST(VcdJobProgress, TextsAndBars)
{
    // In these cases the bar stands at (wParam + 1) / lParam: 499 of 1000 gives 50 and 0 of 3
    // gives 33. With an lParam of 0 it is wParam + 1 percent, so 4 gives 5.
    const ProgressCase cases[] = {
        {"album status", true, 10, {{WM_VCD_JOB_STATUS, 57410, 2}}, "Encoding album no. 2 ...", 0, ""},
        {"status without number", true, 10, {{WM_VCD_JOB_STATUS, 57407, 0}}, "Encoding album images...", 0, ""},
        {"menus", true, 10, {{WM_VCD_JOB_MENU_BEGIN, 0, 0}}, "Encoding disc menu....", 0, "Please Wait..."},
        {"each still advances a VCD", true, 3, {{2624, 7, 0}, {2624, 1, 0}}, "", 66, "66.6%"},
        {"a lower frame leaves an SVCD", false, 200, {{2624, 50, 0}, {2624, 10, 0}}, "", 25, "25.0%"},
        {"beyond the total", false, 10, {{2624, 30, 0}}, "", 100, "100.0%"},
        {"no total", true, 0, {{2624, 1, 0}}, "", 0, ""},
        {"writing CD of total 0", true, 1, {{WM_VCD_DAO_PROGRESS, 4, 0}}, "Writing CD...", 5, "5.0%"},
        {"writing CD", true, 1, {{WM_VCD_DAO_PROGRESS, 499, 1000}}, "Writing CD...", 50, "50.0%"},
        {"image sector",
         true,
         1,
         {{WM_VCD_SECTOR, 0, 0}, {WM_VCD_SECTOR, 0, 0}},
         "Writing data to disc image file...",
         0,
         "0.5%"},
        {"error", true, 1, {{WM_VCD_JOB_ERROR, 0, 0}}, "An error occurred while processing.", 0, ""},
        {"photos", true, 1, {{WM_VCD_PHOTO_PROGRESS, 0, 3}}, "Encoding album photos...", 33, "33.3%"},
        {"photos of count 0", true, 1, {{WM_VCD_PHOTO_PROGRESS, 4, 0}}, "Encoding album photos...", 5, " 5.0%"},
        {"blocks", true, 1, {{WM_BLOCK_PROGRESS, 1, 3}}, "", 33, "33%"},
        {"blocks of total 0 are ignored",
         true,
         1,
         {{WM_BLOCK_PROGRESS, 1, 3}, {WM_BLOCK_PROGRESS, 5, 0}},
         "",
         33,
         "33%"},
        {"please wait", true, 1, {{WM_BLOCK_PROGRESS, 1, 2}, {WM_VCD_PLEASE_WAIT, 0, 0}}, "", 0, "Please waiting..."},
        {"flush cache", true, 1, {{WM_VCD_FLUSH_CACHE, 0, 0}}, "Flush cache...", 0, "Please Wait..."},
    };
    for (const ProgressCase& c : cases) {
        // A fresh progress object for each case, so no case's state carries into the next.
        CVcdJobProgress progress(c.bVcd, c.nTotal, false, "/x/disc.cue");
        for (const auto& [nMessage, wParam, lParam] : c.messages)
            progress.OnMessage(static_cast<UINT>(nMessage), wParam, static_cast<LPARAM>(lParam), 200);
        EXPECT_EQ(progress.GetView().strStatus, c.strStatus) << c.pszWhat;
        EXPECT_EQ(progress.GetView().nBarPosition, c.nPosition) << c.pszWhat;
        EXPECT_EQ(progress.GetView().strBarText, c.strBarText) << c.pszWhat;
    }
}

TEST(VcdJobProgress, EndsOfTheJob)
{
    // With the third constructor argument true, the image's end reports the cue path and hides the
    // bar.
    CVcdJobProgress image(true, 1, true, "/x/disc.cue");
    image.OnMessage(WM_VCD_SECTOR, 0, 0, 0);
    EXPECT_EQ(image.GetView().strBarText, "0.0%");
    image.OnMessage(WM_VCD_IMAGE_DONE, 0, 0, 0);
    EXPECT_EQ(image.GetView().strStatus, "Disc image file was successfully written to:\n\n/x/disc.cue");
    EXPECT_TRUE(image.GetView().bFinished);
    EXPECT_FALSE(image.GetView().bBarVisible);

    // With that argument true, the burn's end asks for shutdown instead of finishing.
    CVcdJobProgress burnt(true, 1, true, {});
    burnt.OnMessage(WM_VCD_DAO_DONE, 0, 0, 0);
    EXPECT_TRUE(burnt.GetView().bShutdown);
    EXPECT_FALSE(burnt.GetView().bFinished);
    // With that argument false, a failed burn finishes the job and shows the help link.
    CVcdJobProgress failed(true, 1, false, {});
    failed.OnMessage(WM_VCD_DAO_FAILED, 0, 0, 0);
    EXPECT_TRUE(failed.GetView().bHelpLinkVisible);
    EXPECT_TRUE(failed.GetView().bFinished);
    // When an outside engine burns the image, the image's end hands the image over to be burned
    // and leaves the job open.
    CVcdJobProgress external(true, 1, false, "/x/disc.cue");
    external.SetImageBurnedByExternalEngine(true);
    external.OnMessage(WM_VCD_IMAGE_DONE, 0, 0, 0);
    EXPECT_EQ(external.GetView().strStatus, "Writing Video CD in progress...");
    EXPECT_TRUE(external.GetView().bBurnImage);
    EXPECT_FALSE(external.GetView().bFinished) << "the burn's end finishes the job";
    // When the job burns the image itself, the image's end only waits; the later burn end gives
    // the congratulations and finishes.
    CVcdJobProgress burnedByJob(true, 1, false, "/x/disc.cue");
    burnedByJob.SetImageBurnedByJob(true);
    burnedByJob.OnMessage(WM_VCD_IMAGE_DONE, 0, 0, 0);
    EXPECT_FALSE(burnedByJob.GetView().bFinished) << "the job burns the image now";
    EXPECT_FALSE(burnedByJob.GetView().bBurnImage);
    burnedByJob.OnMessage(WM_VCD_DAO_DONE, 0, 0, 0);
    EXPECT_EQ(burnedByJob.GetView().strStatus.rfind("Congratulations", 0), 0u) << burnedByJob.GetView().strStatus;
    EXPECT_TRUE(burnedByJob.GetView().bFinished);
    CVcdJobProgress early(true, 1, false, {});
    early.OnMessage(WM_VCD_JOB_EARLY_END, 0, 0, 0);
    // An early end asks for the dialog to close.
    EXPECT_TRUE(early.GetView().bCloseDialog);
}

} // namespace
