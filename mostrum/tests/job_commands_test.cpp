// The exact argument vectors of every job, per target format.
#include "../src/job_commands.h"

#include "mostrum/mpeg_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using Args = std::vector<std::string>;

namespace {

// A file name that a shell would split, expand and run things from.
const std::string kOdd = "/tmp/my \"best\" & $HOME's `album`; x.m2v";
// Used as the pipe that the encoders read. mpeg2enc gets it as its standard input, and ffmpeg gets
// it as its -i argument.
const std::string kPipe = "/run/user/0/lumivane-77/zorv_lmv_mpeg2enc_pp";

// One row of a command table: the name for the failure trace, the command built, and what its
// tool, arguments, redirections and environment must be. Empty strings and an empty list mean
// none.
struct Expected {
    const char* pszName;
    CCmdOpts cmd;
    const char* pszTool;
    Args args;
    std::string strStdin;
    std::string strStdout;
    Args environment;
};

// Compares every part of a row, so an extra argument, redirection or variable fails the row that
// SCOPED_TRACE names.
void Check(const Expected& e)
{
    SCOPED_TRACE(e.pszName);
    EXPECT_EQ(e.cmd.GetTool(), e.pszTool);
    EXPECT_EQ(e.cmd.GetArguments(), e.args);
    EXPECT_EQ(e.cmd.GetStdinFile(), e.strStdin);
    EXPECT_EQ(e.cmd.GetStdoutFile(), e.strStdout);
    EXPECT_EQ(e.cmd.GetEnvironment(), e.environment);
}

// Every block writes to kOdd, so each row also checks that this name reaches the tool as one
// unquoted argument. Interlacing stays off unless it is asked for.
_Mpeg2EncThreadParam Block(int nFormat, int bPAL, int nAspect, int bInterlaced = 0)
{
    _Mpeg2EncThreadParam block;
    block.strOutputFile = kOdd;
    block.nTargetFormat = nFormat;
    block.bPAL = bPAL;
    block.nAspect = nAspect;
    block.bInterlaced = bInterlaced;
    return block;
}

// Sets one int field, through a member pointer, on a copy of the block. Nested calls set several
// fields, as in the piece row, which sets both bContinuesStream and nThreads.
_Mpeg2EncThreadParam With(_Mpeg2EncThreadParam block, int _Mpeg2EncThreadParam::*field, int nValue)
{
    block.*field = nValue;
    return block;
}

// The log line after the quoted tool path.
std::string LogTail(CCmdOpts cmd)
{
    const std::string line = static_cast<const char*>(cmd);
    // The first quote followed by a space closes the tool path. Keeping that space makes the tail
    // begin the way each option does. kOdd also holds such a pair, but only after the tool path.
    return line.substr(line.find("\" ") + 1);
}

} // namespace

TEST(JobCommands, Mpeg2EncPerTargetFormat)
{
    // A thread a processor.
    const std::string kThreads = std::to_string(std::clamp(std::thread::hardware_concurrency(), 1u, 32u));
    // The format code picks -f: 0 gives 8, 1 gives 6, 2 gives 4, 3 gives 7, 4 gives 0 and 5 gives
    // 2, and the unknown 9 falls back to the DVD row. Only DVD and SVCD get -b and -q. The stills
    // get -T: 30 for a small VCD still, otherwise 160, and 40 for SVCD. bPAL gives -n p or -n n,
    // nAspect goes to -a, and bInterlaced goes to -I.
    const Expected table[] = {
        {"PAL DVD",
         Mpeg2EncCommand(Block(0, 1, 2), kPipe),
         "mpeg2enc",
         {"-f", "8", "-a", "2", "-b", "8500", "-q", "5", "-n", "p", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"small VCD still",
         Mpeg2EncCommand(With(Block(1, 0, 2), &_Mpeg2EncThreadParam::bSmallStill, 1), kPipe),
         "mpeg2enc",
         {"-f", "6", "-a", "2", "-n", "n", "-T", "30", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"VCD still",
         Mpeg2EncCommand(Block(1, 1, 1), kPipe),
         "mpeg2enc",
         {"-f", "6", "-a", "1", "-n", "p", "-T", "160", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"interlaced SVCD",
         Mpeg2EncCommand(Block(2, 1, 3, 1), kPipe),
         "mpeg2enc",
         {"-f", "4", "-a", "3", "-b", "2000", "-q", "7", "-n", "p", "-I", "1", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"SVCD still",
         Mpeg2EncCommand(Block(3, 0, 2), kPipe),
         "mpeg2enc",
         {"-f", "7", "-a", "2", "-n", "n", "-T", "40", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"MPEG-1",
         Mpeg2EncCommand(Block(4, 1, 4), kPipe),
         "mpeg2enc",
         {"-f", "0", "-a", "4", "-n", "p", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"user VCD",
         Mpeg2EncCommand(Block(5, 0, 2), kPipe),
         "mpeg2enc",
         {"-f", "2", "-a", "2", "-n", "n", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
        {"a piece's encoder, with its share of the processors",
         Mpeg2EncCommand(
             With(With(Block(0, 0, 2), &_Mpeg2EncThreadParam::bContinuesStream, 1), &_Mpeg2EncThreadParam::nThreads, 2),
             kPipe),
         "mpeg2enc",
         {"-f", "8", "-a", "2", "-b", "8500", "-q", "5", "-n", "n", "-I", "0", "-M", "2", "-o", kOdd},
         kPipe,
         "",
         {}},
        {"unknown code",
         Mpeg2EncCommand(Block(9, 1, 2), kPipe),
         "mpeg2enc",
         {"-f", "8", "-a", "2", "-b", "8500", "-q", "5", "-n", "p", "-I", "0", "-M", kThreads, "-o", kOdd},
         kPipe,
         "",
         {}},
    };
    for (const Expected& e : table)
        Check(e);

    // In the log, -o and the pipe are quoted paths, and the pipe comes last as a < redirection.
    // kOdd sits inside its quotes exactly as given.
    EXPECT_EQ(LogTail(Mpeg2EncCommand(Block(0, 1, 2), kPipe)),
              " -f 8 -a 2 -b 8500 -q 5 -n p -I 0 -M " + kThreads + " -o \"" + kOdd + "\" < \"" + kPipe + "\"");
}

TEST(JobCommands, FFMpegForDVDAndSVCD)
{
    // ffmpeg reads yuv4mpegpipe frames from the pipe and writes an MPEG-2 video stream without
    // audio; the output path comes last, unchanged. nAspect 3 gives -aspect 16:9.
    const Args dvd = {
        "-y",       "-f",      "yuv4mpegpipe", "-i",      kPipe,         "-an",  "-f",       "mpeg2video", "-threads",
        "1",        "-aspect", "16:9",         "-g",      "15",          "-b",   "5500000",  "-maxrate",   "8200000",
        "-minrate", "0",       "-bufsize",     "1572864", "-packetsize", "2048", "-muxrate", "10080000",   kOdd};
    // Interlaced SVCD with nAspect 4 gets 2.21:1, a GOP of 18, its own rates, -scan_offset, a
    // 2324-byte packet and the yadif filter, with no -muxrate.
    const Args svcd = {
        "-y",          "-f",      "yuv4mpegpipe", "-i",     kPipe,      "-an",     "-f",           "mpeg2video",
        "-threads",    "1",       "-aspect",      "2.21:1", "-g",       "18",      "-b",           "2040000",
        "-maxrate",    "2216000", "-minrate",     "0",      "-bufsize", "1048576", "-scan_offset", "1",
        "-packetsize", "2324",    "-vf",          "yadif",  kOdd};
    Args svcdTopFirst = svcd;
    // Inserting before end()-1 keeps the output path last; bTopFieldFirst adds -top 1 in that
    // place.
    svcdTopFirst.insert(svcdTopFirst.end() - 1, {"-top", "1"});
    Args square = dvd;
    // Index 11 is the -aspect value; nAspect 1 gives 1:1.
    square[11] = "1:1";

    // A later piece counts on one picture time at the peak rate in the buffer.
    Args dvdPiece = dvd;
    // The piece flag adds only the initial buffer occupancy, placed just before the output.
    dvdPiece.insert(dvdPiece.end() - 1, {"-rc_init_occupancy", "273333"});
    // bPAL is 0 here, and the ffmpeg arguments name no TV standard.
    const _Mpeg2EncThreadParam interlacedSVCD = Block(2, 0, 4, 1);
    // ffmpeg keeps the frames' memory in its heap.
    const Args kKeepsHeap = {
        "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864"};
    // Every ffmpeg row expects the same heap tunables and no redirection. They hold only when the
    // test runs without a GLIBC_TUNABLES of its own, since that would be appended.
    const Expected table[] = {
        {"PAL DVD", FFMpegEncodeCommand(Block(0, 1, 3), kPipe), "ffmpeg", dvd, "", "", kKeepsHeap},
        {"square pixels", FFMpegEncodeCommand(Block(0, 1, 1), kPipe), "ffmpeg", square, "", "", kKeepsHeap},
        {"a later piece", FFMpegEncodeCommand(With(Block(0, 1, 3), &_Mpeg2EncThreadParam::bContinuesStream, 1), kPipe),
         "ffmpeg", dvdPiece, "", "", kKeepsHeap},
        {"interlaced SVCD", FFMpegEncodeCommand(interlacedSVCD, kPipe), "ffmpeg", svcd, "", "", kKeepsHeap},
        {"top field first", FFMpegEncodeCommand(With(interlacedSVCD, &_Mpeg2EncThreadParam::bTopFieldFirst, 1), kPipe),
         "ffmpeg", svcdTopFirst, "", "", kKeepsHeap},
    };
    for (const Expected& e : table)
        Check(e);
}

TEST(JobCommands, FFMpegOnlyForDVDAndSVCDWhenAskedFor)
{
    // UsesFFMpeg is true only for DVD (0) and SVCD (2) with bUseFFMpeg set; other formats keep
    // mpeg2enc even when the flag is set.
    const struct {
        int nFormat;
        int bUseFFMpeg;
        bool bFFMpeg;
    } cases[] = {{0, 1, true}, {2, 1, true}, {0, 0, false}, {1, 1, false}, {3, 1, false}, {5, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UsesFFMpeg(With(Block(c.nFormat, 1, 2), &_Mpeg2EncThreadParam::bUseFFMpeg, c.bUseFFMpeg)), c.bFFMpeg)
            << c.nFormat << " " << c.bUseFFMpeg;
}

TEST(JobCommands, MultiplexPerTargetFormatAndBuild)
{
    const char* pszOut = "/t/out.mpg";
    const char* pszAudio = "/t/a.ac3";
    // mplex's -f follows the same codes as mpeg2enc's, except that 5, MPEG-2, gives 3. An unknown
    // code such as -7 falls back to 8. The First build runs mplex with -V; the Second runs mplex_1
    // without it. The VCD stills command takes two video files and no audio.
    const Expected table[] = {
        {"DVD",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 0, EMMplexVer::First),
         "mplex",
         {"-f", "8", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"VCD still",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 1, EMMplexVer::First),
         "mplex",
         {"-f", "6", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"SVCD",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 2, EMMplexVer::First),
         "mplex",
         {"-f", "4", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"SVCD still, second build",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 3, EMMplexVer::Second),
         "mplex_1",
         {"-f", "7", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"MPEG-1",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 4, EMMplexVer::First),
         "mplex",
         {"-f", "0", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"MPEG-2",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, 5, EMMplexVer::First),
         "mplex",
         {"-f", "3", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"unknown code",
         MultiplexCommand(pszOut, kOdd.c_str(), pszAudio, -7, EMMplexVer::First),
         "mplex",
         {"-f", "8", "-V", "-o", pszOut, kOdd, pszAudio},
         "",
         "",
         {}},
        {"VCD stills",
         MultiplexVCDCommand(pszOut, "/t/hi.m1v", "/t/lo.m1v", EMMplexVer::Second),
         "mplex_1",
         {"-f", "6", "-o", pszOut, "/t/hi.m1v", "/t/lo.m1v"},
         "",
         "",
         {}},
    };
    for (const Expected& e : table)
        Check(e);

    // -V has no value, so two spaces follow it. Each input was added with a blank name and shows
    // three spaces before its quoted path. Relative names keep their form in the log.
    EXPECT_EQ(LogTail(MultiplexCommand("out.mpg", "a.m2v", "a.ac3", 0, EMMplexVer::First)),
              " -f 8 -V  -o \"out.mpg\"   \"a.m2v\"   \"a.ac3\"");
}

TEST(JobCommands, SubpictureMuxAndDVDCompile)
{
    // spumux gets the XML file as its only argument, with backslashes turned into slashes, and it
    // reads and writes the streams through standard input and output. For dvdauthor, the third
    // argument puts VIDEO_FORMAT in the environment, PAL for 1 and NTSC for 0, and relative names
    // gain ./.
    const Expected table[] = {
        {"spumux",
         SubPictureMuxCommand(kOdd.c_str(), "/t/out.mpg", "\\\\srv\\m\\sub.xml"),
         "spumux",
         {"//srv/m/sub.xml"},
         kOdd,
         "/t/out.mpg",
         {}},
        {"dvdauthor PAL",
         DVDCompileCommand("/t/dvd.xml", kOdd.c_str(), 1),
         "dvdauthor",
         {"-o", kOdd, "-x", "/t/dvd.xml"},
         "",
         "",
         {"VIDEO_FORMAT=PAL"}},
        {"dvdauthor NTSC",
         DVDCompileCommand("dvd.xml", "DVD_Folder", 0),
         "dvdauthor",
         {"-o", "./DVD_Folder", "-x", "./dvd.xml"},
         "",
         "",
         {"VIDEO_FORMAT=NTSC"}},
    };
    for (const Expected& e : table)
        Check(e);
}
