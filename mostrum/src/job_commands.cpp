#include "job_commands.h"

#include "mostrum/mpeg_encoder.h"

#include <algorithm>
#include <thread>

namespace {

// mpeg2enc's own format number for a target format code.
int Mpeg2EncFormat(int nTargetFormat)
{
    switch (nTargetFormat) {
    case MPEG_TARGET_VCD_STILL: return 6;
    case MPEG_TARGET_SVCD: return 4;
    case MPEG_TARGET_SVCD_STILL: return 7;
    case MPEG_TARGET_MPEG1: return 0;
    case MPEG_TARGET_VCD: return 2;
    default: return 8; // DVD for dvdauthor
    }
}

// mplex's own format number for a target format code.
int MplexFormat(int nTargetFormat)
{
    switch (nTargetFormat) {
    case MPEG_TARGET_VCD_STILL: return 6;
    case MPEG_TARGET_SVCD: return 4;
    case MPEG_TARGET_SVCD_STILL: return 7;
    case MPEG_TARGET_MPEG1: return 0;
    case MPEG_TARGET_VCD: return 3;
    default: return 8; // DVD with navigation sectors
    }
}

const char* FFMpegAspect(int nAspect)
{
    switch (nAspect) {
    case 1: return "1:1";
    case 3: return "16:9";
    case 4: return "2.21:1";
    default: return "4:3";
    }
}

// The peak rate ffmpeg's stream of the target format keeps to, in bit/s.
int FFMpegPeakRate(int nTargetFormat)
{
    return nTargetFormat == MPEG_TARGET_SVCD ? 2216000 : 8200000;
}

// What one picture time (1/30 s or longer) delivers at ffmpeg's peak rate: the least that a piece
// leaves in the buffer for the next.
uint64_t FFMpegPieceStartBits(int nTargetFormat)
{
    return static_cast<uint64_t>(FFMpegPeakRate(nTargetFormat) / 30);
}

const char* MplexTool(EMMplexVer eBuild)
{
    return eBuild == EMMplexVer::Second ? "mplex_1" : "mplex";
}

} // namespace

uint64_t PieceStartBufferBits(const _Mpeg2EncThreadParam& block)
{
    return UsesFFMpeg(block) ? FFMpegPieceStartBits(block.nTargetFormat) : UINT64_MAX;
}

bool UsesFFMpeg(const _Mpeg2EncThreadParam& block)
{
    return block.bUseFFMpeg && (block.nTargetFormat == MPEG_TARGET_DVD || block.nTargetFormat == MPEG_TARGET_SVCD);
}

CCmdOpts Mpeg2EncCommand(const _Mpeg2EncThreadParam& block, const std::string& pipePath)
{
    const int nFormat = Mpeg2EncFormat(block.nTargetFormat);
    CCmdOpts cmd("mpeg2enc");
    cmd.Add(1, "-f", "%d", nFormat);
    cmd.Add(0, "-a", "%d", block.nAspect);
    if (nFormat == 8) {
        cmd.Add(0, "-b", "8500");
        cmd.Add(0, "-q", "5");
    } else if (nFormat == 4) {
        cmd.Add(0, "-b", "2000");
        cmd.Add(0, "-q", "7");
    }
    cmd.Add(0, "-n", "%s", block.bPAL ? "p" : "n");
    if (nFormat == 7)
        cmd.Add(1, "-T", "40");
    else if (nFormat == 6)
        cmd.Add(1, "-T", "%s", block.bSmallStill ? "30" : "160");
    cmd.Add(0, "-I", "%d", block.bInterlaced ? 1 : 0);
    // mpeg2enc's threads work on whole frames and are worth it: a thread a processor (at most its 32),
    // unless the processors are shared out among encoders side by side.
    const unsigned nThreads =
        block.nThreads > 0 ? static_cast<unsigned>(block.nThreads) : std::thread::hardware_concurrency();
    cmd.Add(0, "-M", "%u", std::clamp(nThreads, 1u, 32u));
    cmd.AddPath(1, "-o", block.strOutputFile);
    cmd.AddPath(1, "<", pipePath);
    return cmd;
}

CCmdOpts FFMpegEncodeCommand(const _Mpeg2EncThreadParam& block, const std::string& pipePath)
{
    CFFMpegOpts cmd;
    cmd.Add(0, "-y");
    cmd.AddFramePipeInput(pipePath);
    cmd.Add(0, "-an");
    cmd.Add(1, "-f", "mpeg2video");
    // One encoding thread: the encoder's slice threads meet at every frame, and measured against one
    // thread they cost far more than they save while the renderer keeps the other processors busy.
    cmd.Add(0, "-threads", "1");
    cmd.Add(0, "-aspect", "%s", FFMpegAspect(block.nAspect));
    cmd.Add(1, "-g", "%d", block.bPAL ? 15 : 18);
    const int nPeakRate = FFMpegPeakRate(block.nTargetFormat);
    if (block.nTargetFormat == MPEG_TARGET_SVCD) {
        cmd.Add(1, "-b", "2040000");
        cmd.Add(0, "-maxrate", "%d", nPeakRate);
        cmd.Add(0, "-minrate", "0");
        cmd.Add(0, "-bufsize", "1048576");
        // ffmpeg 5.1 has the SVCD scan offset as an encoder option of its own ("-flags scan_offset" is
        // refused).
        cmd.Add(0, "-scan_offset", "1");
        cmd.Add(0, "-packetsize", "2324");
    } else {
        cmd.Add(1, "-b", "5500000");
        cmd.Add(0, "-maxrate", "%d", nPeakRate);
        cmd.Add(0, "-minrate", "0");
        cmd.Add(0, "-bufsize", "1572864");
        cmd.Add(0, "-packetsize", "2048");
        cmd.Add(0, "-muxrate", "10080000");
    }
    if (block.bContinuesStream)
        cmd.Add(0, "-rc_init_occupancy", "%llu",
                static_cast<unsigned long long>(FFMpegPieceStartBits(block.nTargetFormat)));
    if (block.bInterlaced) {
        // ffmpeg 5.1 no longer has -deinterlace; the yadif filter does the same.
        cmd.Add(0, "-vf", "yadif");
        if (block.bTopFieldFirst)
            cmd.Add(0, "-top", "1");
    }
    cmd.SetSourceFile(block.strOutputFile.c_str());
    return cmd;
}

CCmdOpts MultiplexCommand(const char* pszOutput, const char* pszVideo, const char* pszAudio, int nFormat,
                          EMMplexVer eBuild)
{
    const int nMplexFormat = MplexFormat(nFormat);
    CCmdOpts cmd(MplexTool(eBuild));
    cmd.Add(0, "-f", "%d", nMplexFormat);
    if (nMplexFormat != 7)
        cmd.Add(0, "-V");
    cmd.AddPath(0, "-o", pszOutput);
    cmd.AddPath(1, " ", pszVideo);
    cmd.AddPath(1, " ", pszAudio);
    return cmd;
}

CCmdOpts MultiplexVCDCommand(const char* pszOutput, const char* pszFirst, const char* pszSecond, EMMplexVer eBuild)
{
    CCmdOpts cmd(MplexTool(eBuild));
    cmd.Add(0, "-f", "6");
    cmd.AddPath(0, "-o", pszOutput);
    cmd.AddPath(1, " ", pszFirst);
    cmd.AddPath(1, " ", pszSecond);
    return cmd;
}

CCmdOpts SubPictureMuxCommand(const char* pszInput, const char* pszOutput, const char* pszControlFile)
{
    CCmdOpts cmd("spumux");
    cmd.AddPath(0, " ", pszControlFile);
    cmd.AddPath(0, "<", pszInput);
    cmd.AddPath(0, ">", pszOutput);
    return cmd;
}

CCmdOpts DVDCompileCommand(const char* pszControlFile, const char* pszDVDFolder, int bPAL)
{
    CCmdOpts cmd("dvdauthor");
    // dvdauthor needs the TV standard from its environment when the disc has no menu to take it from.
    cmd.SetEnvironment("VIDEO_FORMAT", bPAL ? "PAL" : "NTSC");
    cmd.AddPath(0, "-o", pszDVDFolder);
    cmd.AddPath(1, "-x", pszControlFile);
    return cmd;
}
