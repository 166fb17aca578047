#include "production/video_job_command.h"

#include "korrin/output_profile.h"
#include "shellcore/file_names.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace {

struct EncoderName {
    const char* pszCodec;
    const char* pszEncoder;
};

constexpr int kBlurayMaxRateKbps = 30000;
constexpr int kBlurayBufferKbits = 10000;
constexpr int kBluraySampleRate = 48000;

// ffmpeg here has no encoder called "xvid", and AAC is its own encoder (the other platform's ffmpeg
// used libfaac, which Debian does not ship).
constexpr EncoderName kVideoEncoders[] = {{"xvid", "libxvid"}};
constexpr EncoderName kAudioEncoders[] = {{"mp3", "libmp3lame"}, {"aac", "aac"}};

template <size_t N>
std::string EncoderFor(const EncoderName (&names)[N], const std::string& strCodec)
{
    for (const EncoderName& name : names)
        if (strcasecmp(strCodec.c_str(), name.pszCodec) == 0)
            return name.pszEncoder;
    return strCodec;
}

bool Exists(const std::string& strPath)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(strPath, ec));
}

} // namespace

std::string GetVideoEncoderName(const std::string& strCodec)
{
    return EncoderFor(kVideoEncoders, strCodec);
}

std::string GetAudioEncoderName(const std::string& strCodec)
{
    return EncoderFor(kAudioEncoders, strCodec);
}

VideoSoundFormat GetFileSoundFormat(const CAVOutputProfile& profile, bool bBluray)
{
    return {profile.Get_nAudioChannel(), bBluray ? kBluraySampleRate : profile.Get_nAudioSampleRate()};
}

CFFMpegOpts MakeVideoCommand(const CAVOutputProfile& profile, const VideoCommandInputs& inputs,
                             const VideoSoundFormat& fileSound, const std::optional<VideoSoundFormat>& pcmFormat)
{
    const int nWidth = profile.Get_nVideoWidth(), nHeight = profile.Get_nVideoHeight();
    const VideoSoundFormat& pipeSound = pcmFormat ? *pcmFormat : fileSound;
    CFFMpegOpts command;
    command.Add(1, "-y");
    command.Add(1, "-f", "s16le");
    command.Add(1, "-ac", "%d", pipeSound.nChannels);
    command.Add(1, "-ar", "%d", pipeSound.nSampleRate);
    command.AddPath(1, "-i", inputs.strPcmPipe);
    command.AddFramePipeInput(inputs.strYuvPipe);
    command.Add(1, "-r", "%.3lf", profile.Get_dblVideoFrameRate());
    // ffmpeg takes a rate with a unit of "k", not "kb"; a plain "-b" would be the audio's too.
    command.Add(1, "-b:v", "%sk", profile.Get_strVideoBitRate().c_str());
    command.Add(1, "-s", "%dx%d", nWidth, nHeight);
    command.Add(1, "-aspect", "%d:%d", nWidth, nHeight);
    command.Add(1, "-vcodec", "%s", GetVideoEncoderName(profile.Get_strVideoCodenc()).c_str());
    command.Add(1, "-ac", "%d", fileSound.nChannels);
    command.Add(1, "-ar", "%d", fileSound.nSampleRate);
    command.Add(1, "-ab", "%sk", profile.Get_strAudioBitRate().c_str());
    command.Add(1, "-acodec", "%s", GetAudioEncoderName(profile.Get_strAudioCodenc()).c_str());
    // An output option for ffmpeg here: before the inputs it would be refused as an input's.
    command.AddQuoted(1, "-metadata", "title=" + inputs.strAlbumName);
    command.Add(1, "-f", "%s", profile.Get_strOutputFormat().c_str());
    command.SetSourceFile(inputs.strOutputFile.c_str());
    return command;
}

void AddBlurayVideoOptions(CFFMpegOpts& command, const CAVOutputProfile& profile)
{
    const double dRate = profile.Get_dblVideoFrameRate();
    const bool bNtsc = std::fabs(dRate - 29.97) < 0.01;
    // The disc's NTSC rate is 30000/1001 exactly; "29.970" would be taken as 2997/100.
    if (bNtsc)
        command.Add(0, "-r", "30000/1001");
    command.Add(0, "-aspect", "16:9");
    // Within any second the decoder takes no more than what its buffer held and what came in during
    // that second: 30 + 10 Mb, the disc's 40 Mb/s.
    command.Add(1, "-maxrate", "%dk", kBlurayMaxRateKbps);
    command.Add(1, "-bufsize", "%dk", kBlurayBufferKbits);
    command.Add(1, "-g", "%d", profile.Get_nVideoFrameRate());
    // The stream states its buffer model, and every key frame its buffering period, for the player.
    const bool bFields = profile.Get_nVideoHeight() == 1080 && (bNtsc || std::fabs(dRate - 25) < 0.01);
    command.Add(1, "-x264-params", "%snal-hrd=vbr", bFields ? "fake-interlaced=1:pic-struct=1:" : "");
}

std::string MakeVideoOutputFileName(const std::string& strFolder, const std::string& strProjectName,
                                    std::string strAlbumName, const std::string& strExt)
{
    SanitizeFileName(strAlbumName, '_');
    // An unnamed album of an unsaved project would otherwise make a hidden file named only by its extension.
    if (strProjectName.empty() && strAlbumName.empty())
        strAlbumName = "Untitled";
    const std::string strStem = strFolder + (strProjectName.empty() ? "" : strProjectName + "_") + strAlbumName;
    std::string strPath = strStem + "." + strExt;
    for (int n = 1; Exists(strPath); ++n) {
        char szCounter[32];
        std::snprintf(szCounter, sizeof szCounter, "_%04d.", n);
        strPath = strStem + szCounter + strExt;
    }
    return strPath;
}

bool CanNameInBlurayMeta(const std::string& strPath)
{
    return strPath.find_first_of("\r\n") == std::string::npos;
}

std::string MakeBlurayMetaText(const std::vector<std::string>& files, double dFrameRate)
{
    std::string strFiles;
    for (const std::string& strFile : files) {
        strFiles += strFiles.empty() ? "\"" : "+\"";
        for (const char c : strFile)
            strFiles += c == '"' ? std::string(2, c) : std::string(1, c);
        strFiles += '"';
    }
    char szRate[64];
    std::snprintf(szRate, sizeof szRate, "%.3lf", dFrameRate);
    return "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
           "V_MPEG4/ISO/AVC, " +
           strFiles + ", fps=" + szRate + ", insertSEI, contSPS, track=1, lang=und\nA_AC3, " + strFiles +
           ", track=2, lang=und\n";
}

CtsMuxeROpts MakeBlurayCommand(const std::string& strMetaFile, const std::string& strFolder)
{
    CtsMuxeROpts command;
    command.AddPath(1, "", strMetaFile);
    command.AddPath(1, "", strFolder);
    return command;
}
