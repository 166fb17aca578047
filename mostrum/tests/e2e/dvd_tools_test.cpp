// The tool chain with Debian's real tools, one test per tool: ten seconds of frames through a named
// pipe into mpeg2enc and ffmpeg, an AC-3 track, mplex, spumux, dvdauthor and mkisofs, checked with
// ffprobe, lsdvd and isoinfo. Each tool works on inputs made once by the tools run directly, so that
// one tool that fails leaves the others' tests standing.
#include "mostrum/cmd_encoder.h"
#include "mostrum/cmd_opts.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"

#include "core/named_pipe.h"
#include "core/process.h"
#include "plenova/plenova.h"
#include "../test_support.h"
#include "testsupport/fixtures.h"
#include "testsupport/tool_run.h"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// DVD's smaller PAL picture keeps mpeg2enc's ten seconds short.
constexpr int kWidth = 352;
constexpr int kHeight = 288;
constexpr int kFrames = 250;

// Renders frames of a square moving over a blue field and writes them with the frame writer into the
// connected pipe; false when the tool stops reading or the cancel event is set.
bool WriteFrames(CNamedPipe& pipe, int nFrames, CEvent* pCancel)
{
    // The frame writer owns a descriptor of its own on the FIFO; the tool sees the end of its input once
    // both are closed.
    const int fd = open(pipe.Path().c_str(), O_WRONLY | O_CLOEXEC);
    CPlenova writer(1);
    if (!writer.InitYUV(fd, kWidth, kHeight, 1, 0, 0))
        return false;
    const int nStride = kWidth * 3;
    std::vector<uint8_t> picture(size_t(nStride) * kHeight);
    bool bWritten = true;
    for (int k = 0; k < nFrames && bWritten; ++k) {
        for (size_t i = 0; i < picture.size(); i += 3) {
            picture[i] = 200; // blue, green, red
            picture[i + 1] = 60;
            picture[i + 2] = 20;
        }
        const int x0 = k % (kWidth - 40);
        for (int y = 120; y < 160; ++y)
            for (int x = x0; x < x0 + 40; ++x) {
                uint8_t* pPixel = &picture[size_t(y) * nStride + size_t(x) * 3];
                pPixel[0] = 30;
                pPixel[1] = 220;
                pPixel[2] = 240;
            }
        bWritten = writer.AppendFrame(picture.data(), kWidth, kHeight, 1, pCancel) && !pCancel->IsSet();
    }
    writer.CloseFile();
    return bWritten;
}

// Runs a checking tool and returns what it printed (standard output and error).
std::string Output(const std::vector<std::string>& argv)
{
    const testsupport::ToolRun run = testsupport::RunTool(argv);
    return run.output + run.errors;
}

// Runs a tool for a fixture; throws with its complaint when it fails.
void MakeWith(const std::vector<std::string>& argv, const testsupport::ToolOptions& options = {})
{
    const testsupport::ToolRun run = testsupport::RunTool(argv, options);
    if (run.exitCode != 0)
        throw std::runtime_error(argv[0] + " failed: " + run.output + run.errors);
}

const fs::path& SharedFolder()
{
    return testsupport::SharedScratchFolder().Path();
}

// Ten seconds of MPEG-2 video and of AC-3 sound, as the encoders make them for a DVD.
const fs::path& VideoStream()
{
    static const fs::path path = testsupport::Ffmpeg(SharedFolder() / "video.m2v",
                                                     {"-f", "lavfi", "-i", "testsrc=size=352x288:rate=25:duration=10",
                                                      "-c:v", "mpeg2video", "-b:v", "5500000", "-maxrate", "8200000",
                                                      "-bufsize", "1835008", "-g", "15", "-f", "mpeg2video"});
    return path;
}

const fs::path& SoundStream()
{
    static const fs::path path = testsupport::MakeTone(SharedFolder() / "music.ac3", 10, 48000);
    return path;
}

// The two streams in one DVD program stream.
const fs::path& ProgramStream()
{
    static const fs::path path = [] {
        const fs::path mpg = SharedFolder() / "album.mpg";
        MakeWith({"mplex", "-f", "8", "-V", "-o", mpg.string(), VideoStream().string(), SoundStream().string()});
        return mpg;
    }();
    return path;
}

// A DVD folder of one title without menus.
const fs::path& DVDFolder()
{
    static const fs::path path = [] {
        const fs::path xml = SharedFolder() / "dvd.xml";
        std::ofstream(xml) << "<dvdauthor><vmgm/><titleset><titles><pgc><vob file=\"" << ProgramStream().string()
                           << "\"/></pgc></titles></titleset></dvdauthor>\n";
        const fs::path folder = SharedFolder() / "DVD_Folder";
        MakeWith({"dvdauthor", "-o", folder.string(), "-x", xml.string()}, {.environment = {"VIDEO_FORMAT=PAL"}});
        return folder;
    }();
    return path;
}

std::string CodecsOf(const fs::path& file)
{
    return Output({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file.string()});
}

// Runs a command through a tool runner to its end; its exit code.
uint32_t RunTool(CCmdEncoder& runner, CCmdOpts& cmd)
{
    EXPECT_EQ(runner.Open(cmd, 1), 1) << static_cast<const char*>(cmd);
    EXPECT_EQ(runner.WaitForConsoleTerminate(60000), 0u);
    runner.Close();
    return runner.GetExternalProcessExitCode();
}

} // namespace

class DVDTools : public ToolTest {
protected:
    // Encodes the frames into the output; the messages posted meanwhile.
    std::vector<PostedMessage> Encode(const fs::path& output, int bUseFFMpeg)
    {
        m_messages.clear();
        CNamedPipe pipe;
        EXPECT_FALSE(pipe.Create("mostrum_e2e_" + std::to_string(getpid()), CNamedPipe::Direction::ToTool));
        CEvent cancel, done;
        _Mpeg2EncThreadParam block;
        block.hPipe = &pipe;
        block.strOutputFile = output.string();
        block.hNotifyWnd = m_hWnd;
        block.hCancelEvent = &cancel;
        block.hDoneEvent = &done;
        block.bPAL = 1;
        block.nTargetFormat = MPEG_TARGET_DVD;
        block.nAspect = 2;
        block.bUseFFMpeg = bUseFFMpeg;

        CMpegEncoder encoder;
        EXPECT_EQ(encoder.StartEncode(block), 1);
        while (!encoder.GetNamedPipeConnectFinished())
            std::this_thread::sleep_for(200ms);
        EXPECT_EQ(encoder.GetNamedPipeConnectSuccess(), 1);
        EXPECT_TRUE(WriteFrames(pipe, kFrames, &cancel));
        pipe.Close();
        EXPECT_TRUE(done.Wait(60000));
        return Messages();
    }

    CEvent m_cancel;
};

TEST_F(DVDTools, Mpeg2encPostsEveryFrame)
{
    // A name the command line must quote.
    const fs::path m2v = m_folder / "album \"one\" & $x.m2v";
    const auto posts = Encode(m2v, 0);
    // One message per encoded frame, in order.
    ASSERT_EQ(posts.size(), size_t(kFrames));
    for (int k = 0; k < kFrames; ++k)
        EXPECT_EQ(posts[k], (PostedMessage{WM_MPEG2ENC_PROGRESS, WPARAM(k), 0}));
    EXPECT_NE(CodecsOf(m2v).find("mpeg2video"), std::string::npos);
}

TEST_F(DVDTools, FfmpegEncodesTheFramesWithGrowingProgress)
{
    const fs::path m2v = m_folder / "ffmpeg.m2v";
    const auto posts = Encode(m2v, 1);
    ASSERT_FALSE(posts.empty());
    // Frames and bytes written only grow.
    for (size_t i = 1; i < posts.size(); ++i) {
        EXPECT_GE(posts[i].wParam, posts[i - 1].wParam);
        EXPECT_GE(posts[i].lParam, posts[i - 1].lParam);
    }
    EXPECT_EQ(posts.back().wParam, WPARAM(kFrames));
    EXPECT_GT(posts.back().lParam, 0);
    EXPECT_NE(CodecsOf(m2v).find("mpeg2video"), std::string::npos);
}

TEST_F(DVDTools, FfmpegMakesAnAc3Track)
{
    const fs::path ac3 = m_folder / "music.ac3";
    CCmdEncoder runner;
    CFFMpegOpts audio;
    audio.Add(0, "-y");
    audio.Add(1, "-f", "lavfi");
    audio.Add(1, "-i", "sine=frequency=440:sample_rate=48000:duration=10");
    audio.Add(0, "-ac", "2");
    audio.Add(0, "-c:a", "ac3");
    audio.SetSourceFile(ac3.c_str());
    ASSERT_EQ(RunTool(runner, audio), 0u);
    EXPECT_EQ(CodecsOf(ac3), "ac3\n");
}

TEST_F(DVDTools, MplexJoinsVideoAndSoundWithGrowingProgress)
{
    const fs::path mpg = m_folder / "album.mpg";
    CMultiplex mux;
    mux.SetMessageNotify(WM_DVD_COMPILE_PROGRESS, m_hWnd);
    mux.Multiplex(mpg.c_str(), VideoStream().c_str(), SoundStream().c_str(), MPEG_TARGET_DVD, &m_cancel,
                  EMMplexVer::First);
    ASSERT_EQ(mux.GetLastExitCode(), 0);
    // mplex is quick: a run this short may end before the first look at the output.
    const auto posts = Messages();
    const uint64_t nInputs = fs::file_size(VideoStream()) + fs::file_size(SoundStream());
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].nMessage, WM_DVD_COMPILE_PROGRESS);
        EXPECT_LE(posts[i].wParam, fs::file_size(mpg) * 10000 / nInputs + 1);
        if (i > 0) {
            EXPECT_GT(posts[i].wParam, posts[i - 1].wParam);
        }
    }
    const std::string streams = CodecsOf(mpg);
    for (const char* pszCodec : {"mpeg2video", "ac3"})
        EXPECT_NE(streams.find(pszCodec), std::string::npos) << pszCodec << " in " << streams;
}

TEST_F(DVDTools, SpumuxAddsTheSubtitles)
{
    std::ofstream(m_folder / "sub.srt") << "1\n00:00:01,000 --> 00:00:04,000\nHello & welcome\n\n";
    std::ofstream(m_folder / "sub.xml")
        << "<subpictures format=\"PAL\"><stream><textsub filename=\"" << (m_folder / "sub.srt").string()
        << "\" characterset=\"UTF-8\" fontsize=\"24.0\" font=\"DejaVuSans.ttf\" movie-width=\"352\""
           " movie-height=\"288\" subtitle-fps=\"25\"/></stream></subpictures>\n";
    const fs::path subtitled = m_folder / "album sub.mpg";
    CSubpictureMux spumux;
    EXPECT_EQ(
        spumux.SubPictureMux(1, ProgramStream().c_str(), subtitled.c_str(), (m_folder / "sub.xml").c_str(), &m_cancel),
        1);
    ASSERT_EQ(spumux.GetLastExitCode(), 0);
    const std::string streams = CodecsOf(subtitled);
    for (const char* pszCodec : {"mpeg2video", "ac3", "dvd_subtitle"})
        EXPECT_NE(streams.find(pszCodec), std::string::npos) << pszCodec << " in " << streams;
}

TEST_F(DVDTools, DvdauthorMakesAFolderOfOneTitle)
{
    // A disc without menus: dvdauthor takes the TV standard from its environment.
    std::ofstream(m_folder / "dvd.xml") << "<dvdauthor><vmgm/><titleset><titles><pgc><vob file=\""
                                        << ProgramStream().string() << "\"/></pgc></titles></titleset></dvdauthor>\n";
    const fs::path folder = m_folder / "DVD_Folder";
    int nExitCode = -1;
    fnDVDCompile((m_folder / "dvd.xml").c_str(), folder.c_str(), &m_cancel, WM_DVD_COMPILE_PROGRESS, m_hWnd,
                 int64_t(fs::file_size(ProgramStream())), 0, 1, &nExitCode);
    ASSERT_EQ(nExitCode, 0);
    const auto posts = Messages();
    ASSERT_FALSE(posts.empty());
    for (const PostedMessage& post : posts)
        EXPECT_LE(post.wParam, 10000u);
    const std::string titles = Output({"lsdvd", folder.string()});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(titles, match, std::regex(R"(Title: 01, Length: 00:00:(\d\d\.\d+))"))) << titles;
    EXPECT_NEAR(std::stod(match[1]), 10.0, 0.1);
    EXPECT_EQ(titles.find("Title: 02"), std::string::npos);
}

TEST_F(DVDTools, MkisofsSizesAndWritesTheImage)
{
    CCmdEncoder isoRunner;
    CMkisoOpts printSize;
    printSize.Add(0, "-print-size");
    printSize.Add(0, "-dvd-video");
    printSize.AddPath(0, " ", DVDFolder().string());
    ASSERT_EQ(RunTool(isoRunner, printSize), 0u);
    const uint64_t nSectors = isoRunner.GetMkISOPrintSize();
    EXPECT_GT(nSectors, 0u);

    const fs::path iso = m_folder / "disc.iso";
    CMkisoOpts image;
    image.Add(0, "-dvd-video");
    image.AddPath(0, "-o", iso.string());
    image.AddPath(0, " ", DVDFolder().string());
    ASSERT_EQ(RunTool(isoRunner, image), 0u);
    const std::string volume = Output({"isoinfo", "-d", "-i", iso.string()});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(volume, match, std::regex(R"(Volume size is: (\d+))"))) << volume;
    EXPECT_EQ(std::stoull(match[1]), nSectors);
}

TEST_F(DVDTools, CancelDuringAnEncodeEndsItWithinASecond)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("mostrum_e2e_cancel_" + std::to_string(getpid()), CNamedPipe::Direction::ToTool));
    CEvent cancel, done;
    _Mpeg2EncThreadParam block;
    block.hPipe = &pipe;
    block.strOutputFile = (m_folder / "cancelled.m2v").string();
    block.hCancelEvent = &cancel;
    block.hDoneEvent = &done;
    block.bPAL = 1;

    CMpegEncoder encoder;
    ASSERT_EQ(encoder.StartEncode(block), 1);
    while (!encoder.GetNamedPipeConnectFinished())
        std::this_thread::sleep_for(200ms);
    ASSERT_EQ(encoder.GetNamedPipeConnectSuccess(), 1);
    ASSERT_TRUE(WriteFrames(pipe, 25, &cancel));

    const auto start = std::chrono::steady_clock::now();
    cancel.Set();
    EXPECT_TRUE(done.Wait(1000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(AnyLiveProcess([](pid_t ppid, pid_t) { return ppid == getpid(); }));
    pipe.Close();
}
