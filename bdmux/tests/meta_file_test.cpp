/*
 * Checks that ParseMetaFile turns the job's control file into a MuxJob and refuses malformed ones
 * with a reason. Each test builds control text from an options line and the two track lines made
 * by Tracks, parses it, and then compares the job's fields or looks for a fragment in strError.
 */
#include "bdmux/meta_file.h"

#include <gtest/gtest.h>

namespace {

// A full options line: clock off the video PID, new audio PES, Blu-ray, VBR, chapters every 5
// minutes and a 500 ms buffer.
const std::string kOptions =
    "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n";

// Separate file lists for the two tracks let a case make them differ, and the frame rate is passed
// as text so malformed values can be tried.
std::string Tracks(const std::string& strVideoFiles, const std::string& strAudioFiles,
                   const std::string& strFps = "25.000")
{
    return "V_MPEG4/ISO/AVC, " + strVideoFiles + ", fps=" + strFps + ", insertSEI, contSPS, track=1, lang=und\n" +
           "A_AC3, " + strAudioFiles + ", track=2, lang=und\n";
}

const std::string kOne = "\"/tmp/1.mkv\"";

TEST(MetaFile, TakesTheJobsControlFile)
{
    // Names may hold the characters that separate fields and files, blanks, and doubled quotes.
    const std::string strFiles = "\"/tmp/a b/1.mkv\"+\"/tmp/x+y, z.mkv\"+\"/tmp/say \"\"hi\"\", \"\"+\"\"/3.mkv\"";
    MuxJob job;
    std::string strError;
    ASSERT_TRUE(ParseMetaFile(kOptions + Tracks(strFiles, strFiles, "29.970"), job, strError)) << strError;
    EXPECT_EQ(job.files,
              (std::vector<std::string>{"/tmp/a b/1.mkv", "/tmp/x+y, z.mkv", "/tmp/say \"hi\", \"+\"/3.mkv"}));
    // The text 29.970 is read as the number 29.97.
    EXPECT_DOUBLE_EQ(job.dFrameRate, 29.97);
    EXPECT_EQ(job.nChapterMinutes, 5);
    EXPECT_EQ(job.strAudioLanguage, "und");
    EXPECT_EQ(job.nVbvMilliseconds, 500);
    EXPECT_FALSE(job.bPcrOnVideoPid);
    EXPECT_TRUE(job.bNewAudioPes);
}

TEST(MetaFile, WithoutTheOptionsTheClockGoesWithTheVideoAndTheSoundIsAPrivateStream)
{
    MuxJob job;
    std::string strError;
    ASSERT_TRUE(ParseMetaFile("MUXOPT --blu-ray\n" + Tracks(kOne, kOne), job, strError)) << strError;
    // Without --vbv-len the default buffer applies, and without --auto-chapters the interval is 0.
    EXPECT_EQ(job.nVbvMilliseconds, kDefaultVbvMilliseconds);
    EXPECT_TRUE(job.bPcrOnVideoPid);
    EXPECT_FALSE(job.bNewAudioPes);
    EXPECT_EQ(job.nChapterMinutes, 0);
}

struct BadMeta {
    const char* pszName;
    std::string strText;
    const char* pszError; // a part of the reason
};

class MetaFileRefuses : public ::testing::TestWithParam<BadMeta> {};

TEST_P(MetaFileRefuses, SaysWhy)
{
    MuxJob job;
    std::string strError;
    EXPECT_FALSE(ParseMetaFile(GetParam().strText, job, strError));
    EXPECT_NE(strError.find(GetParam().pszError), std::string::npos) << strError;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaFileRefuses,
    ::testing::Values(
        BadMeta{"NoOptions", Tracks(kOne, kOne), "needs a MUXOPT line"},
        BadMeta{"NoAudioTrack", kOptions + "V_MPEG4/ISO/AVC, " + kOne + ", fps=25\n", "A_AC3 track"},
        BadMeta{"NotBluray", "MUXOPT --vbr\n" + Tracks(kOne, kOne), "line 1: MUXOPT: only a Blu-ray"},
        BadMeta{"UnknownOption", "MUXOPT --blu-ray --demux\n" + Tracks(kOne, kOne), "--demux"},
        BadMeta{"BadChapters", "MUXOPT --blu-ray --auto-chapters=0\n" + Tracks(kOne, kOne), "--auto-chapters=0"},
        BadMeta{"NoBuffer", "MUXOPT --blu-ray --vbv-len=0\n" + Tracks(kOne, kOne), "--vbv-len=0"},
        BadMeta{"EndlessBuffer", "MUXOPT --blu-ray --vbv-len=99999999\n" + Tracks(kOne, kOne), "--vbv-len=99999999"},
        BadMeta{"ClockOptionWithAValue", "MUXOPT --blu-ray --no-pcr-on-video-pid=1\n" + Tracks(kOne, kOne),
                "--no-pcr-on-video-pid=1"},
        BadMeta{"OtherFiles", kOptions + Tracks(kOne, "\"/tmp/2.mkv\""), "same files"},
        BadMeta{"NoFrameRate", kOptions + "V_MPEG4/ISO/AVC, " + kOne + "\nA_AC3, " + kOne + "\n",
                "line 2: V_MPEG4/ISO/AVC: the frame rate (fps=) is missing"},
        BadMeta{"FrameRateNotANumber", kOptions + Tracks(kOne, kOne, "25x"), "frame rate 25x"},
        BadMeta{"OtherCodec", kOptions + "A_DTS, " + kOne + "\n", "line 2: the track kind A_DTS"},
        BadMeta{"EmptyName", kOptions + Tracks(kOne + "+\"\"", kOne + "+\"\""), "list of names"},
        BadMeta{"UnclosedQuote", kOptions + Tracks("\"/tmp/1.mkv", "\"/tmp/1.mkv"), "list of names"},
        BadMeta{"QuoteNotDoubled", kOptions + Tracks("\"/tmp/a\"b.mkv\"", "\"/tmp/a\"b.mkv\""), "list of names"},
        BadMeta{"QuoteDoubledIntoTheEnd", kOptions + Tracks("\"/tmp/a.mkv\"\"", "\"/tmp/a.mkv\"\""), "list of names"},
        BadMeta{"SecondVideo", kOptions + Tracks(kOne, kOne) + "V_MPEG4/ISO/AVC, " + kOne + ", fps=25\n",
                "line 4: a second V_MPEG4/ISO/AVC"}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
