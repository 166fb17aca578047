#include "organizercore/album_music_rules.h"

#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A song file's length is its name: "20.mp3" lasts 20 s.
uint32_t LengthFromName(const std::string& strPath)
{
    return uint32_t(std::stoul(std::filesystem::path(strPath).stem().string())) * 1000;
}

struct Placed {
    uint32_t dwSeconds; // the song's length
    uint32_t dwFrom;    // where it starts in the track, seconds
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << p.dwSeconds << " s at " << p.dwFrom;
}

class AlbumMusicRulesTest : public ::testing::Test {
protected:
    void SetUp() override { SetMusicDurationProc(LengthFromName); }
    void TearDown() override { SetMusicDurationProc(nullptr); }

    // Songs of 20, 45 and 180 s; the user left 10 s free before the second on the timeline.
    CDVDAlbumImage& MakeAlbum()
    {
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        for (const char* pszName : {"20.wav", "45.wav", "180.wav"}) {
            const std::string strPath = (m_scratch / pszName).string();
            std::ofstream(strPath) << pszName;
            EXPECT_EQ(pAlbum->AddBackgroundMusic(strPath), 1);
        }
        for (_AUDIO_SOURCE* pMusic : pAlbum->Get_listBkMusic())
            if (pMusic->dwOffsetInTrack > 0)
                pMusic->dwOffsetInTrack += 10000;
        pAlbum->Put_bDirty(0);
        return *pAlbum;
    }
    static std::vector<Placed> Songs(const CDVDAlbumImage& album)
    {
        std::vector<Placed> songs;
        for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic())
            songs.push_back({pMusic->GetRealDuration() / 1000, pMusic->dwOffsetInTrack / 1000});
        return songs;
    }
    static _AUDIO_SOURCE* At(const CDVDAlbumImage& album, int n)
    {
        return *std::next(album.Get_listBkMusic().begin(), n);
    }

    testsupport::ScratchFolder m_scratch;
    CDVDProject m_project;
};

// Each change moves only the songs it displaces: a gap the user left stays where it is, or follows the
// two songs it lay between when they change places; a change that cannot be made leaves the songs and
// the album's changed mark alone.
TEST_F(AlbumMusicRulesTest, ChangesMoveOnlyTheSongsTheyDisplace)
{
    struct Case {
        const char* pszName;
        std::function<bool(CDVDAlbumImage&)> change;
        bool bDone;
        std::vector<Placed> songs;
    };
    const Case cases[] = {
        {"remove the first", [](CDVDAlbumImage& a) { return RemoveMusic(a, At(a, 0)); }, true, {{45, 10}, {180, 55}}},
        {"remove the middle", [](CDVDAlbumImage& a) { return RemoveMusic(a, At(a, 1)); }, true, {{20, 0}, {180, 30}}},
        {"remove the last", [](CDVDAlbumImage& a) { return RemoveMusic(a, At(a, 2)); }, true, {{20, 0}, {45, 30}}},
        {"exchange the first two",
         [](CDVDAlbumImage& a) { return ExchangeMusic(a, 0); },
         true,
         {{45, 0}, {20, 45}, {180, 75}}},
        {"exchange the last two",
         [](CDVDAlbumImage& a) { return ExchangeMusic(a, 1); },
         true,
         {{20, 0}, {180, 30}, {45, 210}}},
        {"exchange past the end",
         [](CDVDAlbumImage& a) { return ExchangeMusic(a, 2); },
         false,
         {{20, 0}, {45, 30}, {180, 75}}},
        {"exchange before the start",
         [](CDVDAlbumImage& a) { return ExchangeMusic(a, -1); },
         false,
         {{20, 0}, {45, 30}, {180, 75}}},
        {"remove a song of no album",
         [](CDVDAlbumImage& a) {
             _AUDIO_SOURCE other;
             return RemoveMusic(a, &other);
         },
         false,
         {{20, 0}, {45, 30}, {180, 75}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CDVDAlbumImage& album = MakeAlbum();
        EXPECT_EQ(c.change(album), c.bDone);
        EXPECT_EQ(Songs(album), c.songs);
        EXPECT_EQ(album.Get_bDirty() != 0, c.bDone);
    }
}

// A shift back never takes a song before the track's start.
TEST_F(AlbumMusicRulesTest, AShiftBackStopsAtTheTracksStart)
{
    CDVDAlbumImage& album = MakeAlbum();
    ShiftMusicAfter(album, At(album, 0), -50000);
    EXPECT_EQ(Songs(album), (std::vector<Placed>{{20, 0}, {45, 0}, {180, 25}}));
}

} // namespace
