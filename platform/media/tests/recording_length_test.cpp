// Recordings as ffmpeg, browsers, cameras and screen recorders leave them, in Matroska, WebM, MP4 and
// MOV, whole, cut short and damaged: each lasts what ffmpeg decodes of it, a whole one what its header
// says, and one that ffmpeg cannot decode at all is refused.
#include "media/media_file.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cstdlib>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

// One picture at 25 frames a second: what a player would not see (ffmpeg shows a picture patched up
// from a sample the cut left half there), and a millisecond for rounding.
constexpr double kSlack = 0.04 + 0.001;

struct Recording {
    const char* pszName;
    const char* pszExtension;
    std::vector<std::string> options; // codecs and muxer options
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kVp9Opus = {"-c:v",      "libvpx-vp9", "-deadline", "realtime",
                                           "-cpu-used", "8",          "-c:a",      "libopus"};
const std::vector<std::string> kVp8Vorbis = {"-c:v",      "libvpx", "-deadline", "realtime",
                                             "-cpu-used", "8",      "-c:a",      "libvorbis"};
const std::vector<std::string> kH264Aac = {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"};
const std::vector<std::string> kH264Ac3 = {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "ac3"};
const std::vector<std::string> kMpeg4Aac = {"-c:v", "mpeg4", "-c:a", "aac"};

// How the MP4 and MOV writer lays the file out: in fragments (a moof listing the samples of the mdat
// after it), as recorders write, or with its tables first.
std::vector<std::string> MovFlags(const char* pszFlags)
{
    return {"-movflags", pszFlags};
}

const Recording kRecordings[] = {
    {"Vp9OpusWebm", "webm", kVp9Opus},
    {"Vp9OpusMkv", "mkv", kVp9Opus},
    {"Vp8VorbisWebm", "webm", kVp8Vorbis},
    {"Vp8VorbisMkv", "mkv", kVp8Vorbis},
    {"H264AacMkv", "mkv", kH264Aac},
    {"H264Ac3Mkv", "mkv", kH264Ac3},
    // As a browser records: written as it goes, with no length and no index.
    {"StreamedVp9OpusWebm", "webm", kVp9Opus + std::vector<std::string>{"-live", "1"}},
    // All in one cluster, so a cut leaves its start far behind.
    {"OneClusterH264Ac3Mkv", "mkv", kH264Ac3 + std::vector<std::string>{"-g", "1000", "-cluster_time_limit", "60000"}},
    // A fragment from each key picture on: one or two in all for H.264 (a key picture every 250), many
    // for MPEG-4 (every 12).
    {"FragmentedH264AacMp4", "mp4", kH264Aac + MovFlags("frag_keyframe+empty_moov")},
    {"FragmentedH264AacMov", "mov", kH264Aac + MovFlags("frag_keyframe+empty_moov")},
    {"FragmentedMpeg4AacMp4", "mp4", kMpeg4Aac + MovFlags("frag_keyframe+empty_moov")},
    {"FragmentedH264Mp4", "mp4", kH264Aac + std::vector<std::string>{"-an"} + MovFlags("frag_keyframe+empty_moov")},
    // Pictures out of their order (B pictures), and samples placed by their offset from their moof.
    {"MoofBasedH264AacMp4", "mp4",
     kH264Aac + std::vector<std::string>{"-bf", "2"} + MovFlags("frag_keyframe+empty_moov+default_base_moof")},
    // A sidx before each fragment says how long it lasts: the last one more than a cut leaves.
    {"DashH264AacMp4", "mp4", kH264Aac + MovFlags("dash")},
    {"EveryFrameH264AacMp4", "mp4", kH264Aac + MovFlags("frag_every_frame+empty_moov")},
    // Not in fragments: the tables first, as made for the web, and last, as written by default (cut
    // short, it has none left and does not open).
    {"TablesFirstH264AacMp4", "mp4", kH264Aac + MovFlags("faststart")},
    {"TablesLastH264AacMp4", "mp4", kH264Aac},
};

// 5 s, and 12 s: long enough for the last cluster to begin more than 256 KiB before a cut.
const int kSeconds[] = {5, 12};

using Param = std::tuple<Recording, int>;

void PrintTo(const Recording& recording, std::ostream* pOut)
{
    *pOut << recording.pszName;
}

std::string Name(const ::testing::TestParamInfo<Param>& info)
{
    return std::string(std::get<0>(info.param).pszName) + "_" + std::to_string(std::get<1>(info.param)) + "s";
}

// 320 x 180 pictures with grain and a tone, at about 2 Mb/s: encoded one thread each, as is quick on a
// busy machine.
fs::path Record(const fs::path& folder, const Recording& recording, int nSeconds)
{
    const std::string strSeconds = std::to_string(nSeconds);
    return testsupport::Ffmpeg(
        folder / (std::string("clip.") + recording.pszExtension),
        std::vector<std::string>{"-f", "lavfi", "-i",
                                 "testsrc2=s=320x180:r=25:d=" + strSeconds + ",noise=alls=20:allf=t", "-f", "lavfi",
                                 "-i", "sine=f=440:r=48000:d=" + strSeconds, "-threads", "1", "-b:v", "2M"} +
            recording.options);
}

class RecordingLength : public ::testing::TestWithParam<Param> {};

TEST_P(RecordingLength, LastsWhatDecodesWholeCutOrDamaged)
{
    const auto& [recording, nSeconds] = GetParam();
    const ScratchFolder folder;
    const fs::path whole = Record(folder.Path(), recording, nSeconds);
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(whole);
    ASSERT_FALSE(bytes.empty());

    // A whole file keeps its header's length to the millisecond, and so does one damaged in the middle
    // that ffmpeg still reads that length from (it reads on from the next cluster, if there is one); a
    // streamed one has none to keep.
    const std::string strHeader = testsupport::Ffprobe(whole, "format=duration").at("duration").at(0);

    struct Variant {
        std::string strName;
        std::vector<uint8_t> bytes;
        bool bWhole;
    };
    std::vector<Variant> variants = {{"whole", bytes, true}};
    for (size_t nPercent : {10, 50, 90})
        variants.push_back({"cut at " + std::to_string(nPercent) + " %",
                            std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() * nPercent / 100), false});
    Variant damaged{"damaged", bytes, true};
    std::fill_n(damaged.bytes.begin() + damaged.bytes.size() / 2, 4096, 0);
    variants.push_back(std::move(damaged));

    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.strName);
        const fs::path media = folder / (std::string("variant.") + recording.pszExtension);
        testsupport::WriteBytes(media, variant.bytes);
        CMediaFile file;
        const HRESULT hr = file.Open(media.string(), nullptr);
        const double dMeasured = double(file.GetDuration()) / kUnitsPerSecond;
        if (variant.bWhole && strHeader != "N/A" &&
            testsupport::Ffprobe(media, "format=duration")["duration"] == std::vector{strHeader}) {
            ASSERT_EQ(hr, S_OK);
            EXPECT_NEAR(dMeasured, std::atof(strHeader.c_str()), 0.001);
            continue;
        }
        const double dDecoded = testsupport::DecodedEnd(media);
        if (dDecoded == 0) {
            EXPECT_NE(hr, S_OK) << "ffmpeg decodes nothing, yet it lasts " << dMeasured << " s";
            continue;
        }
        ASSERT_EQ(hr, S_OK);
        EXPECT_LE(dMeasured, dDecoded + kSlack) << "longer than it plays";
        EXPECT_GE(dMeasured, dDecoded - kSlack) << "shorter than it plays";
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordingLength,
                         ::testing::Combine(::testing::ValuesIn(kRecordings), ::testing::ValuesIn(kSeconds)), Name);

} // namespace
