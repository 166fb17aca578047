/*
 * Checks CCDAudioDrive against a cue-sheet image made in a scratch folder: the table matches the
 * image's known starts and cd-info's, the sectors read equal the bin file's bytes, an image has no
 * profile or tray, a closed or missing source reads nothing, and the drive list ends with the
 * images from the environment.
 */
#include "cdaudio/cd_audio_drive.h"

#include "testsupport/cd_image.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CDAudioDriveTest : public ::testing::Test {
protected:
    testsupport::ScratchFolder m_folder;
    // Each test gets a fresh folder and image built from {150, 225, 100}; the tests expect the
    // second track at block 150 and block 475 past the lead-out.
    testsupport::AudioCDImage m_image = testsupport::MakeAudioCDImage(m_folder.Path(), {150, 225, 100});
    CCDAudioDrive m_drive;
};

} // namespace

// The table built for an image lists its tracks where cd-info sees them.
TEST_F(CDAudioDriveTest, ImageTableMatchesCdInfo)
{
    ASSERT_TRUE(m_drive.Open(m_image.cue.string()));
    EXPECT_TRUE(m_drive.IsImage());
    CDToc toc{};
    ASSERT_TRUE(m_drive.ReadToc(toc, false));
    std::vector<uint32_t> starts;
    for (const CDTocTrack& track : ParseCDToc(toc)) {
        EXPECT_EQ(track.byControlAdr & kCDTocDataTrack, 0) << "audio track " << track.nNumber;
        starts.push_back(track.dwStart);
    }
    // The last track's end is the lead-out's start, so the list holds every start and then the
    // lead-out.
    starts.push_back(ParseCDToc(toc).back().dwEnd);
    EXPECT_EQ(starts, m_image.trackStarts);
    EXPECT_EQ(starts, testsupport::CdInfoTrackStarts(m_image.cue));

    CDToc msf{};
    ASSERT_TRUE(m_drive.ReadToc(msf, true));
    EXPECT_EQ(ParseCDToc(msf)[1].dwStart, CDMsfAddress(150));
}

// The sectors read are the image's bytes; an image has no profile and no tray.
TEST_F(CDAudioDriveTest, ReadsTheImageSectors)
{
    ASSERT_TRUE(m_drive.Open(m_image.cue.string()));
    std::vector<uint8_t> sectors(3 * kCDAudioSectorSize);
    ASSERT_TRUE(m_drive.ReadCDDA(150, 3, sectors.data()));
    const std::vector<uint8_t> bin = testsupport::ReadBytes(m_image.bin);
    // Block 150 of the image is byte 150 * 2352 of the bin file.
    EXPECT_TRUE(std::equal(sectors.begin(), sectors.end(), bin.begin() + 150 * kCDAudioSectorSize));
    EXPECT_FALSE(m_drive.ReadCDDA(475, 1, sectors.data())) << "past the lead-out";
    int nProfile = 0;
    EXPECT_FALSE(m_drive.GetProfile(nProfile));
    EXPECT_FALSE(m_drive.Eject());
}

TEST_F(CDAudioDriveTest, ClosedOrMissingDriveReadsNothing)
{
    CDToc toc{};
    EXPECT_FALSE(m_drive.ReadToc(toc, false));
    EXPECT_FALSE(m_drive.Open((m_folder / "missing.cue").string()));
    EXPECT_FALSE(m_drive.IsOpen());
    std::vector<uint8_t> sector(kCDAudioSectorSize);
    EXPECT_FALSE(m_drive.ReadCDDA(0, 1, sector.data()));
}

// The images named in the environment follow the system's drives.
TEST_F(CDAudioDriveTest, DriveListEndsWithTheNamedImages)
{
    // The doubled colon gives an empty piece that the list skips, so exactly the two images are
    // appended.
    const testsupport::ScopedEnv images(kCDImagesVariable, ("/a/one.cue::" + m_image.cue.string()).c_str());
    const std::vector<std::string> drives = GetCDAudioDrives();
    ASSERT_GE(drives.size(), 2u);
    EXPECT_EQ(drives[drives.size() - 2], "/a/one.cue");
    EXPECT_EQ(drives.back(), m_image.cue.string());
}
