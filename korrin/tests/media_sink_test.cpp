/*
 * Tests the pieces that sit around a media filter graph. The audio and video sample sinks each
 * accept one format and pass every sample to a callback if one is set. CGraphBuilderCB's mode
 * decides which demuxers and decoders a graph may use. CDESErrorLog writes errors through the
 * program log opened by TheLog. The sinks are checked on their own and inside a CFilterGraph that
 * renders a WAV file into one of them.
 */
#include "korrin/des_error_log.h"
#include "korrin/graph_builder_cb.h"
#include "korrin/sample_renderer.h"
#include "core/log.h"
#include "media/filter_graph.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace testsupport;

// Each sink takes only its own kind and sample format, of any rate, channel count or size.
TEST(SampleRenderer, AcceptsOnlyItsOwnFormat)
{
    CMediaType floatAudio = MakePcmMediaType(48000, 2);
    // Giving the same audio type another subtype means it is no longer PCM, so neither sink takes
    // it.
    floatAudio.subtype = MediaSubType::Native;
    CMediaType yuv = MakeRgb24MediaType(64, 48, 0);
    yuv.subtype = MediaSubType::Native;
    const struct {
        CMediaType type;
        bool bAudio;
        bool bVideo;
    } cases[] = {
        {MakePcmMediaType(48000, 2), true, false},    {MakePcmMediaType(8000, 1), true, false},
        {MakePcmMediaType(44100, 6), true, false},    {floatAudio, false, false},
        {MakeRgb24MediaType(64, 48, 0), false, true}, {yuv, false, false},
    };
    CAudioSampleRenderer audio;
    CVideoSampleRenderer video;
    for (const auto& c : cases) {
        // Each type goes to both sinks, so each sink must also refuse the other's kind.
        EXPECT_EQ(audio.CheckMediaType(c.type) == S_OK, c.bAudio);
        EXPECT_EQ(video.CheckMediaType(c.type) == S_OK, c.bVideo);
    }
    CMediaType type;
    // Before any connection there is no type to report.
    EXPECT_EQ(audio.GetConnectedMediaType(type), VFW_E_NOT_CONNECTED);
}

// A sink without a callback drops everything and the graph still completes; with one, it sees every
// byte.
TEST(SampleRenderer, CallbackSeesEverySampleAndNoneIsNeeded)
{
    ScratchFolder dir;
    // 8000 mono 16-bit samples at 8000 Hz make one second, or 16000 bytes.
    const auto wav = WriteWav(dir / "t.wav", 8000, 8000, [](uint32_t i) { return int16_t(i); });
    for (bool bCallback : {false, true}) {
        CAudioSampleRenderer sink;
        size_t cbTotal = 0;
        if (bCallback)
            sink.SetCallback([&](CMediaSample& sample) {
                cbTotal += sample.cbData;
                return S_OK;
            });
        CFilterGraph graph;
        // The sink is added under its filter name before RenderFile, and the type checked below
        // shows the file's audio reached it.
        graph.AddFilter(&sink, CAudioSampleRenderer::kFilterName);
        ASSERT_EQ(graph.RenderFile(wav.string()), S_OK);
        CMediaType type;
        ASSERT_EQ(sink.GetConnectedMediaType(type), S_OK);
        EXPECT_EQ(type.wave.nSamplesPerSec, 8000u);
        EXPECT_EQ(type.wave.nChannels, 1);
        graph.Run();
        EXPECT_EQ(graph.WaitForCompletion(5000), EC_COMPLETE);
        // Without a callback nothing is counted, yet the graph still completed above.
        EXPECT_EQ(cbTotal, bCallback ? 16000u : 0u);
    }
}

TEST(GraphBuilderCB, ModeZeroAdmitsOnlyMusicReadersAndDecoders)
{
    using Role = MediaFilterInfo::Role;
    const struct {
        MediaFilterInfo filter;
        HRESULT mode0;
        HRESULT mode1;
    } cases[] = {
        {{Role::Demuxer, "mp3", MediaMajorType::None}, S_OK, S_OK},
        {{Role::Demuxer, "asf", MediaMajorType::None}, S_OK, S_OK},
        {{Role::Decoder, "wmav2", MediaMajorType::Audio}, S_OK, S_OK},
        {{Role::Decoder, "pcm_s16le", MediaMajorType::Audio}, S_OK, S_OK},
        {{Role::Demuxer, "ogg", MediaMajorType::None}, E_FAIL, S_OK},
        {{Role::Decoder, "flac", MediaMajorType::Audio}, E_FAIL, S_OK},
        {{Role::Decoder, "mpeg2video", MediaMajorType::Video}, E_FAIL, S_OK},
        {{Role::Decoder, "", MediaMajorType::Audio}, E_POINTER, E_POINTER},
    };
    // Among these cases, mode 0 takes only the mp3 and asf readers and the wmav2 and pcm_s16le
    // decoders. Mode 1 takes them all, and an empty name gives E_POINTER in both modes.
    CGraphBuilderCB strict(0), open(1);
    for (const auto& c : cases) {
        EXPECT_EQ(strict.SelectedFilter(c.filter), c.mode0) << c.filter.strName;
        EXPECT_EQ(open.SelectedFilter(c.filter), c.mode1) << c.filter.strName;
    }
}

TEST(DESErrorLog, WritesOneLineAndOneForExtraInformation)
{
    ScratchFolder dir;
    // LogError writes through this log, so the log is opened first and closed before the file is
    // read back.
    ASSERT_TRUE(TheLog().Open(dir / "jyx.log"));
    CDESErrorLog log;
    // With no description and no extra information, this call writes one line that holds only the
    // code.
    EXPECT_EQ(log.LogError(2, "", 0x1400, E_FAIL, nullptr), S_OK);
    const IMediaErrorLog::ExtraInfo number = int32_t(-7);
    log.LogError(2, "missing", 0x1401, E_FAIL, &number);
    const IMediaErrorLog::ExtraInfo longText = std::string(3000, 'x');
    log.LogError(2, "long", 1, E_FAIL, &longText);
    TheLog().Close();
    std::ifstream in(dir / "jyx.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Five lines in all: one for the first call, then two for each call with extra information.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].ends_with("DES Callback Error: ErrorCode=0x1400")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("DES Callback Error: ErrorCode=0x1401 ErrorDesc=missing")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("Des Callback Error:Extra info: -7")) << lines[2];
    EXPECT_LT(lines[4].size(), 1100u); // cut at 1024 characters of text
    EXPECT_NE(lines[4].find("Extra info: xxx"), std::string::npos);
}
