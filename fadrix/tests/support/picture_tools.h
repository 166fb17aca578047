// Test helpers shared by the transition, pan/zoom and frame-writer tests: made-up pictures, files,
// PSNR, and ffmpeg and ffprobe run from an argument vector.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/event.h"
#include "core/process.h"
#include "cximage/ximage.h"

namespace testing_tools {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A 24-bit picture whose pixel (x, y), y counted from the top, is colour(x, y).
inline CxImage MakePicture(int w, int h, const std::function<Rgb(int x, int y)>& colour)
{
    CxImage image;
    image.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = image.GetBits(static_cast<uint32_t>(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    return image;
}

inline CxImage Solid(int w, int h, Rgb c)
{
    return MakePicture(w, h, [c](int, int) { return c; });
}

// Pixel (x, y) counted from the top.
inline Rgb PixelAt(const CxImage& image, int x, int y)
{
    const uint8_t* p = image.GetBits(image.GetHeight() - 1 - static_cast<uint32_t>(y)) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline bool SamePixels(const CxImage& a, const CxImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (uint32_t row = 0; row < a.GetHeight(); ++row)
        if (!std::equal(a.GetBits(row), a.GetBits(row) + 3 * a.GetWidth(), b.GetBits(row)))
            return false;
    return true;
}

// The picture's pixels top row first, three bytes a pixel without padding (ffmpeg's bgr24).
inline std::vector<uint8_t> TopDownBgr(const CxImage& image)
{
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetBits(image.GetHeight() - 1 - y);
        out.insert(out.end(), row, row + 3 * image.GetWidth());
    }
    return out;
}

inline double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        sum += d * d;
    }
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(a.size())));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder for one test's files, removed with the object.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char name[] = "/tmp/lumivane-test-XXXXXX";
        m_path = ::mkdtemp(name);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Runs a tool to its end; its standard output goes to stdoutPath when given. Returns the exit code
// (-1 when it could not start) and leaves what it printed on standard error in *messages.
inline int RunTool(const std::vector<std::string>& argv, const std::string& stdoutPath = {},
                   std::string* messages = nullptr)
{
    CChildProcess child;
    CProcessOptions options;
    options.argv = argv;
    options.strStdoutPath = stdoutPath;
    if (child.Start(options))
        return -1;
    char buffer[4096];
    size_t read = 0;
    for (;;) {
        const CChildProcess::ReadStatus status = child.ReadOutput(buffer, sizeof buffer, read, 60000);
        if (status != CChildProcess::ReadStatus::Data)
            break;
        if (messages != nullptr)
            messages->append(buffer, read);
    }
    child.WaitForExit(WAIT_INFINITE);
    return child.ExitCode();
}

// What a tool printed on standard output, line breaks dropped (ffprobe's one-line answers); empty when
// the tool failed. The output passes through the file at reportPath.
inline std::string ToolAnswer(const std::vector<std::string>& argv, const std::filesystem::path& reportPath)
{
    if (RunTool(argv, reportPath.string()) != 0)
        return {};
    std::string text;
    for (uint8_t c : ReadBytes(reportPath))
        if (c != '\n')
            text += static_cast<char>(c);
    return text;
}

} // namespace testing_tools
