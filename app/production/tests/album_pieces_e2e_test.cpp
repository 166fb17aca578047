// An album's video encoded in pieces side by side and joined, with the real tools: the joined stream
// is checked with ffprobe and ffmpeg against the frames themselves, multiplexed by mplex and authored
// into a disc that lsdvd reads.
#include "../src/album_stream_encode.h"
#include "../src/work_shape.h"
#include "album_frames_file.h"
#include "production/album_frame_renderer.h"
#include "production/job_control.h"

#include "core/log.h"
#include "core/nocase.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "shellcore/transition_catalogue.h"
#include "sonvera/audio_encoder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/pictures.h"
#include "testsupport/probe.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace fs = std::filesystem;
using testsupport::RunTool;

namespace {

constexpr int kWidth = 480; // the narrow DVD picture, to keep the encoders quick

// An NTSC album of three photos, 2 s each with a 1 s transition (180 frames: ten GOPs), one moving,
// one still and one zooming, with music.
class AlbumPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheLog().Open(m_folder / "jyx.log");
        LoadBuiltinTransitions();
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_project.Set_bPAL(0);
        m_project.GetOptionsData()->optTVData.bCropEnable = 0;
        m_album = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_album);
        m_album->Set_bAutoPanZoom(0);
        const int presets[] = {3, 0, 5};
        for (int i = 0; i < 3; ++i) {
            const fs::path path = m_folder / ("photo" + std::to_string(i) + ".jpg");
            const CxImage picture = testsupport::MakePicture(320, 240, [i](int x, int y) {
                const bool bBlock = x > 60 + 40 * i && x < 200 && y > 50 && y < 150;
                return testsupport::Rgb{static_cast<uint8_t>(bBlock ? 240 : x * 255 / 320),
                                        static_cast<uint8_t>(y * 255 / 240), static_cast<uint8_t>(70 * i)};
            });
            ASSERT_TRUE(picture.Save(path.c_str(), CXIMAGE_FORMAT_JPG));
            auto* pPhoto = new CDVDImage(nullptr);
            pPhoto->Put_strPathName(path.string());
            pPhoto->Set_nPanZoom(presets[i], nullptr);
            pPhoto->Set_strTransName(GetTransitionList().at(1 + 10 * static_cast<size_t>(i)).strName);
            m_album->AddDVDImage(pPhoto);
            m_album->Set_nOneDuration(i, 1);
            m_album->Set_nTwoDuration(i, 1);
        }
        m_album->RemoveAllBackgroundMusic();
        m_album->AddBackgroundMusic(testsupport::MakeTone(m_folder / "music.wav", 6, 48000, 2, 330).string());
    }
    void TearDown() override
    {
        CDVDProject::SetGlobalDVDProject(nullptr);
        FreeTransitionList();
        TheLog().Close();
        if (HasFailure())
            std::fprintf(stderr, "%s\n", testsupport::ReadText(m_folder / "jyx.log").c_str());
    }

    WorkShape Shape()
    {
        return GetWorkShape(m_project.GetOptionsData()->optTVData.nCorrection, false, MPEG_TARGET_DVD);
    }

    // The album's frames as the renderer draws them, into a file.
    fs::path RenderSource()
    {
        return jobtest::RenderAlbumFrames(m_album, m_folder / "source.y4m", kWidth, 480, 0, Shape().nWidth,
                                          Shape().nHeight);
    }

    // The album's video and sound encoded with ffmpeg or mpeg2enc by nEncoders side by side; the
    // video's path.
    fs::path Encode(int bUseFFMpeg, int nEncoders)
    {
        const AlbumStreamOutcome outcome = EncodeStreams(bUseFFMpeg, nEncoders);
        EXPECT_EQ(outcome.eEnd, EAlbumStreamEnd::Done) << nEncoders << " encoders";
        EXPECT_TRUE(outcome.bSoundWritten);
        return m_folder / ("album" + std::to_string(bUseFFMpeg) + "_" + std::to_string(nEncoders) + ".m2v");
    }
    AlbumStreamOutcome EncodeStreams(int bUseFFMpeg, int nEncoders)
    {
        const std::string strBase =
            (m_folder / ("album" + std::to_string(bUseFFMpeg) + "_" + std::to_string(nEncoders))).string();
        CJobControl control;
        control.Begin(0);
        AlbumStreamJob job;
        job.pAlbum = m_album;
        job.strBase = strBase;
        job.strSoundFile = strBase + ".ac3";
        job.nOutputWidth = kWidth;
        job.shape = Shape();
        job.nTargetFormat = MPEG_TARGET_DVD;
        job.bUseFFMpeg = bUseFFMpeg;
        job.nEncoders = nEncoders;
        job.strProgramFolder = testsupport::BinDir().string();
        CAC3EncoderSE ac3;
        return EncodeAlbumStreams(control, job, ac3);
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
};

// ffmpeg's average PSNR of the stream against the frames it was made from.
double Psnr(const fs::path& stream, const fs::path& source)
{
    const testsupport::ToolRun run = RunTool(
        {"ffmpeg", "-nostdin", "-i", stream.string(), "-i", source.string(), "-lavfi", "psnr", "-f", "null", "-"});
    const std::vector<std::string> averages = testsupport::WordsAfter(run.errors, "average:");
    if (run.exitCode != 0 || averages.empty() || averages.front().empty())
        return 0;
    return std::stod(averages.front());
}

} // namespace

// However many encoders make its pieces side by side, the album's stream is one stream of all its frames, as good as one encoder's, that the multiplexer takes without a late
// packet and that authors into a disc; with either encoder.
TEST_F(AlbumPieces, TheJoinedStreamIsOneValidStreamAsGoodAsOneEncoders)
{
    const fs::path source = RenderSource();
    const uint64_t nFrames = CAlbumFrameRenderer::GetAlbumFrameCount(*m_album);
    ASSERT_EQ(nFrames, 180u);
    double dOnePsnr = 0;
    // Each encoder's pieces are compared with its own stream in one piece.
    const std::pair<int, int> runs[] = {{1, 1}, {1, 2}, {1, 8}, {0, 1}, {0, 2}, {0, 8}};
    for (const auto& [bUseFFMpeg, nEncoders] : runs) {
        SCOPED_TRACE((bUseFFMpeg ? "ffmpeg, " : "mpeg2enc, ") + std::to_string(nEncoders) + " encoders");
        const fs::path video = Encode(bUseFFMpeg, nEncoders);
        EXPECT_FALSE(fs::exists(video.string().substr(0, video.string().size() - 4) + "_0.m2v"))
            << "the pieces are removed once joined";
        EXPECT_EQ(testsupport::ReadText(m_folder / "jyx.log").find("in one piece"), std::string::npos)
            << "the joins keep the buffer model: no encoder had to make the stream again";
        const auto probed = testsupport::Ffprobe(video, "stream=nb_read_frames");
        ASSERT_EQ(probed.count("nb_read_frames"), 1u);
        EXPECT_EQ(probed.at("nb_read_frames").at(0), std::to_string(nFrames));
        const testsupport::ToolRun decode =
            RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", video.string(), "-f", "null", "-"});
        EXPECT_EQ(decode.exitCode, 0);
        EXPECT_EQ(decode.errors, "");
        const double dPsnr = Psnr(video, source);
        EXPECT_GT(dPsnr, 30);
        if (nEncoders == 1)
            dOnePsnr = dPsnr;
        else { // a piece an encoder, each with a stream of its own until joined
            const std::string strLog = testsupport::ReadText(m_folder / "jyx.log");
            const std::string strPiece = video.stem().string() + "_";
            EXPECT_NE(strLog.find(strPiece + std::to_string(nEncoders - 1) + ".m2v"), std::string::npos);
            EXPECT_EQ(strLog.find(strPiece + std::to_string(nEncoders) + ".m2v"), std::string::npos);
        }
        EXPECT_NEAR(dPsnr, dOnePsnr, 0.2);

        const fs::path muxed = video.parent_path() / (video.stem().string() + ".mpg");
        testsupport::ToolOptions options;
        options.errorsIntoOutput = true;
        const testsupport::ToolRun mplex = RunTool({"mplex", "-f", "8", "-V", "-o", muxed.string(), video.string(),
                                                    video.string().substr(0, video.string().size() - 4) + ".ac3"},
                                                   options);
        EXPECT_EQ(mplex.exitCode, 0) << mplex.output;
        const std::string strSaid = FoldCase(mplex.output);
        EXPECT_TRUE(strSaid.find("too late") == std::string::npos && strSaid.find("underflow") == std::string::npos)
            << mplex.output;

        const fs::path disc = m_folder / ("dvd" + video.stem().string());
        options.environment = {"VIDEO_FORMAT=NTSC"};
        EXPECT_EQ(RunTool({"dvdauthor", "-o", disc.string(), "-t", muxed.string()}, options).exitCode, 0);
        EXPECT_EQ(RunTool({"dvdauthor", "-o", disc.string(), "-T"}, options).exitCode, 0);
        const testsupport::ToolRun lsdvd = RunTool({"lsdvd", disc.string()}, options);
        EXPECT_EQ(lsdvd.exitCode, 0) << lsdvd.output;
        const std::vector<std::string> lengths = testsupport::WordsAfter(lsdvd.output, "Title: 01, Length: ");
        ASSERT_EQ(lengths.size(), 1u) << lsdvd.output;
        EXPECT_TRUE(lengths[0].starts_with("00:00:05") || lengths[0].starts_with("00:00:06")) << lsdvd.output;
    }
}

// One piece's encoder that fails while the others encode ends the album with that encoder's own words:
// the others, stopped for it, have not failed and do not stand in for it.
TEST_F(AlbumPieces, AFailedPieceSaysWhyInItsEncodersWords)
{
    const fs::path tools = m_folder / "tools";
    fs::create_directories(tools);
    std::ofstream(tools / "ffmpeg") << "#!/bin/sh\ncase \"$*\" in *" << CDVDProject::g_m_strMPEG2DumpPipeName
                                    << "_2*) echo 'stand-in: piece 2 cannot start' >&2; exit 1;; esac\n"
                                       "exec /usr/bin/ffmpeg \"$@\"\n";
    fs::permissions(tools / "ffmpeg", fs::perms::owner_all);
    const testsupport::ScopedEnv path("PATH", (tools.string() + ":/usr/bin:/bin").c_str());
    const AlbumStreamOutcome outcome = EncodeStreams(1, 4);
    EXPECT_EQ(outcome.eEnd, EAlbumStreamEnd::VideoFailed);
    EXPECT_EQ(outcome.strVideoFailure, "ffmpeg ended with exit code 1, saying: \"stand-in: piece 2 cannot start\"");
}
