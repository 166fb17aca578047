// The warning the jobs give of a video album's clips that play shorter than the album asks: a clip is
// named when the stretches the album plays of it run a tenth of a second or more past what its file
// plays, with how long it plays, how far the album plays it and how long its last picture is held.
#include "production/video_album_clips.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

TEST(VideoAlbumClips, AClipIsNamedWhenTheAlbumPlaysItPastItsEnd)
{
    const testsupport::ScratchFolder folder;
    // A camera's recording of 4 s, and the same cut at 40 % of its bytes.
    const fs::path whole = testsupport::MakeMatroskaRecording(folder / "whole.mkv", 4);
    const fs::path cut = testsupport::CutShort(whole, folder / "cut.mkv", 40);
    ASSERT_LT(testsupport::DecodedEnd(cut), 2.5);

    const struct Case {
        const char* what;
        fs::path clip;
        std::vector<std::pair<uint32_t, uint32_t>> stretches; // of the file, ms
        const char* pszAsked;                                 // how far, as told; null: not named
        const char* pszHeld;
    } cases[] = {
        {"whole, played whole", whole, {{0, 4000}}, nullptr, nullptr},
        {"whole, played 50 ms past its end", whole, {{0, 4050}}, nullptr, nullptr},
        {"whole, played 0.5 s past its end", whole, {{0, 4500}}, "4.5", "0.5"},
        {"cut, played within what is left", cut, {{0, 500}}, nullptr, nullptr},
        {"cut, a stretch wholly past its end", cut, {{0, 500}, {3000, 4000}}, "4.0", "1.0"},
        {"cut, two stretches wholly past its end", cut, {{2500, 3000}, {3000, 3600}}, "3.6", "1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDVDProject project;
        CDVDAlbumMovie* pAlbum = project.AllocMovieAlbum();
        project.AddAlbum(pAlbum);
        pAlbum->Set_strAlbumName("Clips");
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = c.clip.string();
        for (const auto& [dwStart, dwEnd] : c.stretches)
            pClip->segments.push_back({0, 1000, dwStart, dwEnd});
        pAlbum->AddVideoItemData(pClip, false);
        std::vector<std::string> warnings{"told before"};
        WarnOfClipsPlayingShort(*pAlbum, warnings);
        if (!c.pszAsked) {
            EXPECT_EQ(warnings, std::vector<std::string>{"told before"});
            continue;
        }
        ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
        const std::string strTold = "The clip " + c.clip.string() + " plays ";
        ASSERT_EQ(warnings[1].rfind(strTold, 0), 0u) << warnings[1];
        const std::string strRest = std::string("s, but the album \"Clips\" plays it up to ") + c.pszAsked +
                                    " s: its last picture is held for " + c.pszHeld + " s without its sound.";
        double dPlays = 0;
        int nNumber = 0;
        std::sscanf(warnings[1].c_str() + strTold.size(), "%lf %n", &dPlays, &nNumber);
        EXPECT_EQ(warnings[1].substr(strTold.size() + size_t(nNumber)), strRest);
        EXPECT_NEAR(dPlays, testsupport::DecodedEnd(c.clip), 0.1);
    }
}
