// What no output of a kind can hold, found from the project alone: albums beyond the titles or tracks a
// disc numbers, photos beyond a VCD's stills, lengths beyond what a disc or a Blu-ray playlist plays,
// counted without wrapping however many albums there are, and an album that lasts no time.
#include "production/disc_limits.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

CDVDAlbumImage& Album(CDVDProject& project, int nIndex)
{
    return static_cast<CDVDAlbumImage&>(*project.GetDVDAlbumArray()[nIndex]);
}

// Every photo of every album shown `nSeconds`, with no transition.
void ShowEveryPhoto(CDVDProject& project, int nSeconds)
{
    for (int a = 0; a < project.GetAlbumCount(); ++a) {
        Album(project, a).Set_nOneDuration(-1, 0);
        Album(project, a).Set_nTwoDuration(-1, nSeconds);
    }
}

class OutputLimits : public ::testing::Test {
protected:
    testsupport::ScratchFolder m_folder;
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_folder / "cache").c_str()};
};

TEST_F(OutputLimits, WhatNoDiscHoldsIsNamedBeforeTheWork)
{
    const fs::path photo = m_folder / "photo.png";
    menutest::WritePicture(photo, 32, 24, 0x00335577);
    using Setup = std::function<void(CDVDProject&)>;
    const auto Albums = [&photo](int nCount, int nSeconds = 2) {
        return [=](CDVDProject& project) {
            menutest::AddAlbums(project, nCount, photo);
            ShowEveryPhoto(project, nSeconds);
        };
    };
    const struct Case {
        const char* what;
        Setup setup;
        EOutputKind eKind;
        const char* breach; // nullptr: the project can be made
    } cases[] = {
        {"99 albums on a DVD", Albums(99), EOutputKind::DVD, nullptr},
        {"100 albums on a DVD", Albums(100), EOutputKind::DVD,
         "The project has 100 albums; a DVD holds at most 99 titles, one an album."},
        {"3000 albums on a DVD", Albums(3000, kMaxDurationSeconds), EOutputKind::DVD,
         "The project has 3000 albums; a DVD holds at most 99 titles"},
        {"98 albums on an SVCD", Albums(98), EOutputKind::SVCD, nullptr},
        {"99 albums on an SVCD", Albums(99), EOutputKind::SVCD,
         "The project has 99 albums; an SVCD holds at most 98 MPEG tracks, one an album."},
        {"3000 albums in video files", Albums(3000, kMaxDurationSeconds), EOutputKind::VideoFiles, nullptr},
        // One menu page of one album and the photos: each a still of its own.
        {"1979 photos on a VCD",
         [&photo](CDVDProject& project) {
             menutest::AddAlbums(project, 1, photo);
             for (int i = 1; i < 1979; ++i) {
                 auto* pPhoto = new CDVDImage(&Album(project, 0));
                 pPhoto->Put_strPathName(photo.string());
                 Album(project, 0).AddDVDImage(pPhoto);
             }
         },
         EOutputKind::VCD, nullptr},
        {"3000 albums on a VCD", Albums(3000), EOutputKind::VCD,
         "The project's photos and menu pages make 4500 stills; a VCD holds at most 1980."},
        {"a photo of 25 days on a DVD", Albums(1, kMaxDurationSeconds), EOutputKind::DVD,
         "The album \"Album 1\" plays 596:31:23; a DVD title plays at most 99:59:59."},
        {"a photo of 99:59:59 on a DVD", Albums(1, kMaxDiscSeconds), EOutputKind::DVD, nullptr},
        {"a photo of 25 days on a VCD", Albums(1, kMaxDurationSeconds), EOutputKind::VCD, nullptr},
        // SEARCH.DAT counts 65535 half seconds.
        {"9:06:07 on an SVCD", Albums(1, 32767), EOutputKind::SVCD, nullptr},
        {"two albums of 5 hours on an SVCD", Albums(2, 5 * 3600), EOutputKind::SVCD,
         "The albums play 10:00:00 together; an SVCD plays at most 9:06:07."},
        {"an album of no length", Albums(1, 0), EOutputKind::DVD,
         "The album \"Album 1\" lasts no time: its photos, title and credits last 0 seconds together."},
        {"an album of no length on an SVCD", Albums(1, 0), EOutputKind::SVCD, "The album \"Album 1\" lasts no time"},
        {"an album of no length in video files", Albums(1, 0), EOutputKind::VideoFiles,
         "The album \"Album 1\" lasts no time"},
        // Its stills would wait no time.
        {"an album of no length on a VCD", Albums(1, 0), EOutputKind::VCD, "The album \"Album 1\" lasts no time"},
        {"an album of no length on a Blu-ray", Albums(1, 0), EOutputKind::Bluray,
         "The album \"Album 1\" lasts no time"},
        // The playlist item's times count a 45 kHz clock in 32 bits.
        {"26:30:43 on a Blu-ray", Albums(1, 95443), EOutputKind::Bluray, nullptr},
        {"two albums of 13:15:22 on a Blu-ray", Albums(2, 47722), EOutputKind::Bluray,
         "The albums play 26:30:44 together; a Blu-ray plays at most 26:30:43."},
        {"3000 albums of 25 days on a Blu-ray", Albums(3000, kMaxDurationSeconds), EOutputKind::Bluray,
         "The albums play 1789569:10:00 together; a Blu-ray plays at most 26:30:43."},
        {"an album without photos", [](CDVDProject& project) { menutest::AddAlbums(project, 1); }, EOutputKind::DVD,
         nullptr},
    };
    for (const Case& c : cases) {
        CDVDProject project;
        c.setup(project);
        // Two albums a menu page on a VCD.
        const std::string strBreach = FindOutputLimitBreach(project, c.eKind, 2);
        if (!c.breach)
            EXPECT_EQ(strBreach, "") << c.what;
        else
            EXPECT_EQ(strBreach.rfind(c.breach, 0), 0u) << c.what << ": " << strBreach;
    }
}

} // namespace
