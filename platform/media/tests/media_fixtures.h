// Test fixtures made at test time: media files by ffmpeg, small hand-made WAV files, and what ffprobe
// says about a file. Header-only so that every library testing through the media layer can share it.
#pragma once

#include "core/event.h"
#include "core/files.h"
#include "core/process.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace media_test {

// Runs a tool to its end; its exit status, with its output in `output`.
inline int RunTool(const std::vector<std::string>& argv, std::string* pOutput = nullptr)
{
    CChildProcess child;
    if (child.Start({.argv = argv}))
        return -1;
    std::string output;
    char buffer[4096];
    for (;;) {
        size_t cbRead = 0;
        const CChildProcess::ReadStatus status = child.ReadOutput(buffer, sizeof buffer, cbRead, 30000);
        if (status == CChildProcess::ReadStatus::Data)
            output.append(buffer, cbRead);
        else if (status != CChildProcess::ReadStatus::TimedOut)
            break;
    }
    child.WaitForExit(WAIT_INFINITE);
    if (pOutput)
        *pOutput = output;
    return child.ExitCode();
}

// ffmpeg with the given arguments (inputs, filters, codec options), writing `path`.
inline std::filesystem::path Ffmpeg(const std::filesystem::path& path, std::vector<std::string> args)
{
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(path.string());
    std::string output;
    if (RunTool(argv, &output) != 0)
        throw std::runtime_error("ffmpeg failed for " + path.string() + ": " + output);
    return path;
}

// A sine tone of the given length, rate and channel count, encoded as the extension says (.mp3, .wav,
// .wma).
inline std::filesystem::path MakeTone(const std::filesystem::path& path, double seconds, int nRate = 44100,
                                      int nChannels = 2, int nFrequency = 440)
{
    std::vector<std::string> args = {"-f", "lavfi", "-i",
                                     "sine=frequency=" + std::to_string(nFrequency) + ":sample_rate=" +
                                         std::to_string(nRate) + ":duration=" + std::to_string(seconds),
                                     "-ac", std::to_string(nChannels)};
    if (path.extension() == ".wma")
        args.insert(args.end(), {"-c:a", "wmav2", "-b:a", "128k"});
    return Ffmpeg(path, args);
}

// A mono 16-bit WAV whose sample i holds f(i): content a test can check sample by sample.
template <class Fn>
std::filesystem::path WriteWav(const std::filesystem::path& path, uint32_t nRate, uint32_t nFrames, Fn f,
                               uint16_t nChannels = 1)
{
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t cbData = nFrames * nChannels * 2;
    out.write("RIFF", 4);
    u32(36 + cbData);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(nChannels);
    u32(nRate);
    u32(nRate * nChannels * 2);
    u16(uint16_t(nChannels * 2));
    u16(16);
    out.write("data", 4);
    u32(cbData);
    for (uint32_t i = 0; i < nFrames; ++i)
        for (uint16_t c = 0; c < nChannels; ++c)
            u16(static_cast<uint16_t>(f(i)));
    return path;
}

// ffprobe's "key=value" lines for the entries asked (e.g. "format=duration,size:stream=codec_type").
inline std::map<std::string, std::vector<std::string>> Ffprobe(const std::filesystem::path& path,
                                                               const std::string& strEntries)
{
    std::string output;
    RunTool({"ffprobe", "-v", "error", "-show_entries", strEntries, "-of", "default=noprint_wrappers=1",
             path.string()},
            &output);
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)].push_back(line.substr(eq + 1));
    return values;
}

// Mean volume in dB of a raw 16-bit PCM file (part of it: start and length in seconds), by ffmpeg's
// volumedetect.
inline double MeanVolume(const std::filesystem::path& pcm, int nRate, int nChannels, double start, double length)
{
    std::string output;
    RunTool({"ffmpeg", "-nostdin", "-hide_banner", "-f", "s16le", "-ar", std::to_string(nRate), "-ac",
             std::to_string(nChannels), "-ss", std::to_string(start), "-t", std::to_string(length), "-i",
             pcm.string(), "-af", "volumedetect", "-f", "null", "-"},
            &output);
    const size_t at = output.find("mean_volume:");
    if (at == std::string::npos)
        throw std::runtime_error("volumedetect gave nothing: " + output);
    return std::stod(output.substr(at + 12));
}

// A fresh folder removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-media-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() { RemoveTree(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace media_test
