#include "support.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/files.h"
#include "core/process.h"

namespace mervail_test {

Picture::Picture(int w, int h, int c, int padding, std::uint8_t fill)
    : width(w), height(h), channels(c), step(w * c + padding), bytes(static_cast<std::size_t>(step) * h, fill)
{
}

std::vector<std::uint8_t> Picture::Packed() const
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * channels * height);
    for (int y = 0; y < height; ++y) {
        out.insert(out.end(), Row(y), Row(y) + width * channels);
    }
    return out;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mervail-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(path_);
}

bool RunFfmpeg(const std::vector<std::string>& args)
{
    CProcessOptions options;
    options.argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    CChildProcess child;
    if (child.Start(options)) {
        return false;
    }
    // Drained so that ffmpeg never blocks on a full pipe; its complaints are not needed here.
    std::array<char, 4096> buffer;
    std::size_t read = 0;
    while (child.ReadOutput(buffer.data(), buffer.size(), read, 60000) == CChildProcess::ReadStatus::Data) {
    }
    return child.WaitForExit(60000) && child.ExitCode() == 0;
}

Picture MakePhoto(const ScratchFolder& folder, int w, int h, int padding)
{
    const auto path = folder / "photo.rgb";
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (!RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=" + size + ",gblur=sigma=1.2,noise=alls=12:allf=u",
                    "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", path.string()})) {
        throw std::runtime_error("ffmpeg could not make the test photo");
    }
    const Picture packed = ReadRawPicture(path, w, h, 3);
    Picture photo(w, h, 3, padding);
    for (int y = 0; y < h; ++y) {
        std::copy(packed.Row(y), packed.Row(y) + 3 * w, photo.Row(y));
    }
    return photo;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Picture ReadRawPicture(const std::filesystem::path& path, int w, int h, int channels)
{
    Picture picture(w, h, channels);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.size() != picture.bytes.size()) {
        throw std::runtime_error("ffmpeg wrote " + std::to_string(bytes.size()) + " bytes to " +
                                 path.string() + ", not " + std::to_string(picture.bytes.size()));
    }
    picture.bytes = bytes;
    return picture;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size() || a.empty()) {
        throw std::invalid_argument("pictures of different sizes");
    }
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        squares += d * d;
    }
    const double mse = squares / static_cast<double>(a.size());
    return mse == 0 ? 100.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace mervail_test
