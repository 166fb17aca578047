// Durations as a project file gives them: whatever number a file holds, every duration in effect is one
// a disc can play and every sum of them stays within the bound, a stored -1 keeps meaning "the album's
// default" and is written back as it was.
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

class DurationsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteText(m_dir / "a.jpg", "x"); }

    // A project of one album with two photos, each with `photo` as its two durations, the album with
    // `album` as its defaults and `title` as its title's duration; opened into `project`.
    void Open(CDVDProject& project, const std::string& photo, const std::string& album, const std::string& title)
    {
        const std::string strPhoto = "angle=\"0\" one_dura=\"" + photo + "\" two_dura=\"" + photo + "\"><File_Name>" +
                                     (m_dir / "a.jpg").string() + "</File_Name></Image_Data>";
        WriteText(m_dir / "p.lmv", "<Pictavo_Project><Album_Data id=\"0\" type=\"stillimage\" duration_t_one=\"" +
                                       album + "\" duration_t_two=\"" + album + "\"><Theme_Title duration=\"" + title +
                                       "\"/><Image_Data id=\"0\" " + strPhoto + "<Image_Data id=\"1\" " + strPhoto +
                                       "</Album_Data></Pictavo_Project>");
        std::vector<std::string> missing;
        ASSERT_EQ(project.OpenFromFile((m_dir / "p.lmv").string(), missing, false), 1);
        ASSERT_EQ(project.GetAlbumCount(), 1);
    }

    testsupport::ScratchFolder m_dir;
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
};

TEST_F(DurationsTest, ReadDurationsNoDiscPlaysAreTheAlbumDefault)
{
    constexpr int kDisc = kMaxDiscSeconds;
    constexpr int kMax = kMaxDurationSeconds;
    const struct Case {
        const char* photo;   // each photo's stored durations, as the file gives them
        const char* album;   // the album's defaults, as the file gives them
        int nStored;         // a photo's duration as kept
        int nInEffect;       // a photo's duration in effect
        const char* written; // the photo's attribute written back; nullptr: none (the default)
    } cases[] = {
        {"0", "3", 0, 0, "two_dura=\"0\""},
        {"-1", "3", -1, 3, nullptr},
        {"359999", "3", kDisc, kDisc, "two_dura=\"359999\""},
        // Below -1 or beyond any disc: the album's default, never a length of 0 or of weeks.
        {"-2", "3", -1, 3, nullptr},
        {"-2147483648", "3", -1, 3, nullptr},
        {"360000", "3", -1, 3, nullptr},
        {"2147483647", "3", -1, 3, nullptr},
        // An album default no disc plays: the album's own default of 2 s.
        {"-1", "2147483647", -1, 2, nullptr},
        {"-1", "-1", -1, 2, nullptr},
        {"-1", "359999", -1, kDisc, nullptr},
    };
    for (const Case& c : cases) {
        CDVDProject project;
        Open(project, c.photo, c.album, "2147483647");
        auto& album = static_cast<CDVDAlbumImage&>(*project.GetDVDAlbumArray()[0]);
        const CDVDImage& photo = *album.GetDVDImageArray()[0];
        EXPECT_EQ(photo.Get_nOrgTwoDuration(), c.nStored) << c.photo << " " << c.album;
        EXPECT_EQ(photo.Get_nTwoDuration(), c.nInEffect) << c.photo << " " << c.album;
        EXPECT_EQ(photo.Get_nOneDuration(), c.nInEffect) << c.photo << " " << c.album;
        EXPECT_EQ(album.GetThemeTitle().nDuration, kMax);
        // Four durations of up to the bound each, summed: the album's length is bounded too.
        EXPECT_EQ(album.Get_nSlideshowLen(-1), std::min<int64_t>(4 * int64_t{c.nInEffect}, kMax));
        EXPECT_LE(album.GetEncodeMusicLength(), kMax);

        ASSERT_EQ(project.SaveToFile((m_dir / "again.lmv").string()), 1);
        const std::string strSaved = ReadText(m_dir / "again.lmv");
        if (c.written)
            EXPECT_NE(strSaved.find(c.written), std::string::npos) << c.photo << "\n" << strSaved;
        else
            EXPECT_EQ(strSaved.find("two_dura"), std::string::npos) << c.photo << "\n" << strSaved;
    }
}

// What the editors store goes through the same bound; -1 still hands the photo back to its album.
TEST_F(DurationsTest, StoredDurationsAreBounded)
{
    CDVDProject project;
    Open(project, "5", "3", "0");
    auto& album = static_cast<CDVDAlbumImage&>(*project.GetDVDAlbumArray()[0]);
    CDVDImage& photo = *album.GetDVDImageArray()[0];
    photo.Put_nTwoDuration(2147483647);
    EXPECT_EQ(photo.Get_nOrgTwoDuration(), kMaxDurationSeconds);
    photo.Put_nTwoDuration(-1);
    EXPECT_EQ(photo.Get_nTwoDuration(), 3);
    album.Set_nTwoDuration(-1, -5);
    EXPECT_EQ(album.Get_nTwoDuration(-1), 0);
    album.Set_nOneDuration(-1, 2147483647);
    EXPECT_EQ(album.Get_nOneDuration(-1), kMaxDurationSeconds);
}

} // namespace
