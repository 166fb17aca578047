// Matroska and WebM recordings as ffmpeg, browsers and screen recorders leave them, whole, cut short and
// damaged: each lasts what ffmpeg decodes of it, and a whole one what its header says.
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

// One picture at 25 frames a second: what a player would not see.
constexpr double kSlack = 0.04;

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

double MeasuredLength(const fs::path& media)
{
    CMediaFile file;
    EXPECT_EQ(file.Open(media.string(), nullptr), S_OK);
    return double(file.GetDuration()) / kUnitsPerSecond;
}

class MatroskaLength : public ::testing::TestWithParam<Param> {};

TEST_P(MatroskaLength, LastsWhatDecodesWholeCutOrDamaged)
{
    const auto& [recording, nSeconds] = GetParam();
    const ScratchFolder folder;
    const fs::path whole = Record(folder.Path(), recording, nSeconds);
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(whole);
    ASSERT_FALSE(bytes.empty());

    // A whole file keeps its header's length to the millisecond, also when damaged in the middle (ffmpeg
    // reads on from the next cluster, if there is one); a streamed one has none to keep.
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
        const double dMeasured = MeasuredLength(media);
        if (variant.bWhole && strHeader != "N/A") {
            EXPECT_NEAR(dMeasured, std::atof(strHeader.c_str()), 0.001);
            continue;
        }
        const double dDecoded = testsupport::DecodedEnd(media);
        ASSERT_GT(dDecoded, 0) << "ffmpeg decodes nothing";
        EXPECT_LE(dMeasured, dDecoded + kSlack) << "longer than it plays";
        EXPECT_GE(dMeasured, dDecoded - kSlack) << "shorter than it plays";
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, MatroskaLength,
                         ::testing::Combine(::testing::ValuesIn(kRecordings), ::testing::ValuesIn(kSeconds)), Name);

} // namespace
