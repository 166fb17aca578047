// The options page's music list after each change of the songs (add, remove, up, down, a start moved)
// reads as the album's sound plays: the timeline shows the songs in the same order, the saved project
// holds the same times, and lvdev album-audio, reading that project, plays each song where the list
// says and nothing where it says nothing, second by second.
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/tool_run.h"
#include "timeline/music_track.h"
#include "timeline/timeline_ctrl.h"

#include "korrin/album_records.h"
#include "korrin/dvd_image.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <list>
#include <numbers>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 8000;
constexpr int kAmplitude = 8000;
constexpr int kSlideshowSeconds = 250;

// The three songs of every case: a tone of its own each, so that the sound tells which one plays.
struct Song {
    const char* pszName;
    int nSeconds;
    int nFrequency;
};
constexpr Song kSongs[] = {{"A.wav", 20, 500}, {"B.wav", 45, 800}, {"C.wav", 180, 1200}, {"D.wav", 40, 1700}};

// A stretch of the album's sound: the songs heard (the letters of their names; none for silence) from
// one second to another.
struct Stretch {
    std::string strSongs;
    int nFrom, nTo;
    bool operator==(const Stretch&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stretch& s)
{
    return os << (s.strSongs.empty() ? "(silence)" : s.strSongs) << " " << s.nFrom << "-" << s.nTo;
}

// Seconds in whole stretches: the songs of each second (one letter each), neighbours alike joined.
std::vector<Stretch> Join(std::vector<std::string> perSecond)
{
    std::vector<Stretch> stretches;
    for (int s = 0; s < int(perSecond.size()); ++s) {
        std::string& strSongs = perSecond[size_t(s)];
        std::sort(strSongs.begin(), strSongs.end());
        if (!stretches.empty() && stretches.back().strSongs == strSongs)
            stretches.back().nTo = s + 1;
        else
            stretches.push_back({strSongs, s, s + 1});
    }
    return stretches;
}

// What a song's records say plays when, given as (name, offset ms, length ms) each: per second of the
// slideshow, the songs whose span covers the middle of that second.
std::vector<Stretch> Scheduled(const std::vector<std::tuple<std::string, int, int>>& records)
{
    std::vector<std::string> perSecond(kSlideshowSeconds);
    for (int s = 0; s < kSlideshowSeconds; ++s)
        for (const auto& [strName, nOffset, nLength] : records)
            if (nOffset <= s * 1000 + 500 && s * 1000 + 500 < nOffset + nLength)
                perSecond[size_t(s)] += strName;
    return Join(perSecond);
}

// The amplitude of one frequency in a stretch of mono samples.
double Amplitude(const std::vector<int16_t>& samples, size_t nFirst, size_t nCount, int nFrequency)
{
    std::complex<double> sum;
    for (size_t i = 0; i < nCount; ++i)
        sum += double(samples[nFirst + i]) *
               std::polar(1.0, -2 * std::numbers::pi * nFrequency * double(i) / double(kRate));
    return 2 * std::abs(sum) / double(nCount);
}

// The songs heard in each second of 16-bit stereo PCM, judged on the middle half of the second.
std::vector<Stretch> Heard(const fs::path& pcm)
{
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(pcm);
    std::vector<int16_t> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = int16_t(bytes[4 * i] | bytes[4 * i + 1] << 8);
    std::vector<std::string> perSecond;
    for (size_t nStart = 0; nStart + kRate <= left.size(); nStart += kRate) {
        std::string strSongs;
        for (const Song& song : kSongs)
            if (Amplitude(left, nStart + kRate / 4, kRate / 2, song.nFrequency) > kAmplitude * 0.3)
                strSongs += fs::path(song.pszName).stem().string();
        perSecond.push_back(strSongs);
    }
    return Join(perSecond);
}

struct Case {
    const char* pszName;
    int nButton;         // the music bar's: 0 add (the fourth song), 1 remove, 2 up, 3 down
    int nRow;            // the row selected first
    bool bPlay;          // the album's sound is made and listened to
    const char* pszRows; // each row's name and "Time in Track" afterwards
};

class AlbumMusicListTest : public OrganizerTest {
protected:
    void SetUp() override
    {
        MakeAlbums("A");
        m_pAlbum = m_editor->GetSelectedImageAlbum();
        // Five photos of 2 + 48 seconds: the songs are heard for 250 s, once (no loop), without fades.
        for (int i = 0; i < 5; ++i) {
            auto* pPhoto = new CDVDImage(m_pAlbum);
            pPhoto->Put_strPathName(Photo("photos", "p" + std::to_string(i) + ".jpg"));
            pPhoto->Put_nOneDuration(2);
            pPhoto->Put_nTwoDuration(48);
            m_pAlbum->AddDVDImage(pPhoto);
        }
        m_pAlbum->Set_dwTransDurationType(1);
        m_pAlbum->Set_bMusicFadeInOut(0);
        m_page = m_editor->GetPhotoSheet()->GetOptionsPage();
        m_page->SetAlbum(m_pAlbum);
        m_editor->SelectAlbumPage(1);
        for (const Song& song : kSongs)
            testsupport::WriteWav(m_scratch / song.pszName, kRate, uint32_t(song.nSeconds * kRate), [&](uint32_t i) {
                return int16_t(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * song.nFrequency * i / kRate)));
            });
    }
    std::string SongPath(int n) const { return (m_scratch / kSongs[n].pszName).string(); }
    void SelectRow(int nRow)
    {
        m_page->m_pMusicList->setCurrentItem(m_page->m_pMusicList->topLevelItem(nRow));
        m_page->m_pMusicList->topLevelItem(nRow)->setSelected(true);
    }

    // The list's rows: name and "Time in Track".
    std::vector<std::pair<std::string, std::string>> Rows() const
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int i = 0; i < m_page->m_pMusicList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = m_page->m_pMusicList->topLevelItem(i);
            rows.emplace_back(row->text(CAlbumOptionsOneDlg::kMusicName).toStdString(),
                              row->text(CAlbumOptionsOneDlg::kMusicTime).toStdString());
        }
        return rows;
    }
    // The rows as one line: "A.wav 00:00 - 00:20 | B.wav ...".
    std::string RowsText() const
    {
        std::string strText;
        for (const auto& [strName, strTime] : Rows())
            strText += (strText.empty() ? "" : " | ") + strName + " " + strTime;
        return strText;
    }
    // When the list says each song plays ("mm:ss - mm:ss" read back into milliseconds).
    std::vector<Stretch> ScheduledByList() const
    {
        std::vector<std::tuple<std::string, int, int>> records;
        for (const auto& [strName, strTime] : Rows()) {
            int m1 = 0, s1 = 0, m2 = 0, s2 = 0;
            EXPECT_EQ(std::sscanf(strTime.c_str(), "%d:%d - %d:%d", &m1, &s1, &m2, &s2), 4) << strTime;
            const int nFrom = (m1 * 60 + s1) * 1000;
            records.emplace_back(fs::path(strName).stem().string(), nFrom, (m2 * 60 + s2) * 1000 - nFrom);
        }
        return Scheduled(records);
    }
    // The songs of the timeline's music track, in its order.
    std::vector<std::string> TimelineNames() const
    {
        m_page->GetTimeline()->grab();
        std::list<_AUDIO_SOURCE*> sources;
        m_page->GetTimeline()->GetMusicTrack()->GetClipSources(sources);
        std::vector<std::string> names;
        for (const _AUDIO_SOURCE* pSource : sources)
            names.push_back(fs::path(pSource->strPath).filename().string());
        return names;
    }
    // When the saved project's music records say each song plays.
    static std::vector<Stretch> ScheduledBySavedFile(const fs::path& project)
    {
        std::ifstream in(project);
        const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::regex record(
            R"re(<Background_Music [^>]*start="(\d+)" end="(\d+)" offset_in_track="(\d+)"[^>]*>([^<]*)<)re");
        std::vector<std::tuple<std::string, int, int>> records;
        for (std::sregex_iterator it(strText.begin(), strText.end(), record), end; it != end; ++it)
            records.emplace_back(fs::path((*it)[4].str()).stem().string(), std::stoi((*it)[3]),
                                 std::stoi((*it)[2]) - std::stoi((*it)[1]));
        return Scheduled(records);
    }
    // The album's sound as lvdev album-audio makes it from the saved project.
    std::vector<Stretch> Played(const fs::path& project) const
    {
        const fs::path pcm = m_scratch / "album.pcm";
        const testsupport::ToolRun run =
            testsupport::RunTool({(testsupport::BinDir() / "lvdev").string(), "album-audio", project.string(), "0",
                                  std::to_string(kRate), pcm.string()},
                                 {.errorsIntoOutput = true,
                                  .environment = {"XDG_CACHE_HOME=" + (m_scratch / "cache").string(),
                                                  "XDG_CONFIG_HOME=" + (m_scratch / "config").string()}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Heard(pcm);
    }

    CDVDAlbumImage* m_pAlbum = nullptr;
    CAlbumOptionsOneDlg* m_page = nullptr;
};

TEST_F(AlbumMusicListTest, WhatTheListShowsIsWhatIsSavedAndWhatPlays)
{
    // clang-format off
    const Case cases[] = {
        {"add", 0, 2, true, "A.wav 00:00 - 00:20 | B.wav 00:20 - 01:05 | C.wav 01:05 - 04:05 | D.wav 04:05 - 04:45"},
        {"remove the first", 1, 0, false, "B.wav 00:00 - 00:45 | C.wav 00:45 - 03:45"},
        {"remove the middle", 1, 1, true, "A.wav 00:00 - 00:20 | C.wav 00:20 - 03:20"},
        {"remove the last", 1, 2, false, "A.wav 00:00 - 00:20 | B.wav 00:20 - 01:05"},
        {"up on the first", 2, 0, false, "A.wav 00:00 - 00:20 | B.wav 00:20 - 01:05 | C.wav 01:05 - 04:05"},
        {"up on the middle", 2, 1, false, "B.wav 00:00 - 00:45 | A.wav 00:45 - 01:05 | C.wav 01:05 - 04:05"},
        {"up on the last", 2, 2, true, "A.wav 00:00 - 00:20 | C.wav 00:20 - 03:20 | B.wav 03:20 - 04:05"},
        {"down on the first", 3, 0, true, "B.wav 00:00 - 00:45 | A.wav 00:45 - 01:05 | C.wav 01:05 - 04:05"},
        {"down on the middle", 3, 1, false, "A.wav 00:00 - 00:20 | C.wav 00:20 - 03:20 | B.wav 03:20 - 04:05"},
        {"down on the last", 3, 2, false, "A.wav 00:00 - 00:20 | B.wav 00:20 - 01:05 | C.wav 01:05 - 04:05"},
        {"the middle 1 s later", 7, 1, true, "A.wav 00:00 - 00:20 | B.wav 00:21 - 01:06 | C.wav 01:06 - 04:06"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pAlbum->RemoveAllBackgroundMusic();
        m_page->AddChosenMusicFiles({SongPath(0), SongPath(1), SongPath(2)});
        ASSERT_EQ(Rows().size(), 3u);
        SelectRow(c.nRow);
        if (c.nButton == 0)
            m_page->AddChosenMusicFiles({SongPath(3)});
        else
            m_page->OnMusicBar(c.nButton);
        PumpMessages();

        EXPECT_EQ(RowsText(), c.pszRows);
        std::vector<std::string> names;
        for (const auto& row : Rows())
            names.push_back(row.first);
        EXPECT_EQ(TimelineNames(), names);
        const fs::path project = m_scratch / "music.lmv";
        ASSERT_EQ(m_project.SaveToFile(project.string()), 1);
        const std::vector<Stretch> scheduled = ScheduledByList();
        EXPECT_EQ(ScheduledBySavedFile(project), scheduled);
        if (c.bPlay) {
            EXPECT_EQ(Played(project), scheduled);
        }
    }
}

} // namespace
