/*
 * Supplies the pictures these tests feed to the image primitives, each kept as one byte vector
 * whose rows lie `step` bytes apart. The constructor fixes the row stride from width, channels and
 * padding, and `Row` and `At` both rely on that stride. `MakePhoto` has ffmpeg write a packed RGB
 * file, reads it back through `ReadRawPicture` and then lays the rows out in a padded picture.
 * `Packed` reverses that by dropping the padding.
 */
#include "support.h"

#include <algorithm>
#include <stdexcept>

namespace mervail_test {

// Padding bytes take `fill` as well, so tests can fill them with a marker value. For example, w=3,
// c=3, padding=2 gives step 11.
Picture::Picture(int w, int h, int c, int padding, std::uint8_t fill)
    : width(w), height(h), channels(c), step(w * c + padding), bytes(static_cast<std::size_t>(step) * h, fill)
{}

std::vector<std::uint8_t> Picture::Packed() const
{
    std::vector<std::uint8_t> out;
    // Only the pixel bytes of each row are copied, so padding never reaches the output.
    out.reserve(static_cast<std::size_t>(width) * channels * height);
    for (int y = 0; y < height; ++y) {
        out.insert(out.end(), Row(y), Row(y) + width * channels);
    }
    return out;
}

Picture MakePhoto(const ScratchFolder& folder, int w, int h, int padding)
{
    const auto path = folder / "photo.rgb";
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    Ffmpeg(path, {"-f", "lavfi", "-i", "testsrc2=size=" + size + ",gblur=sigma=1.2,noise=alls=12:allf=u", "-frames:v",
                  "1", "-f", "rawvideo", "-pix_fmt", "rgb24"});
    // ffmpeg's rawvideo output has no padding, so it is read packed first and then copied into the
    // padded layout one row at a time.
    const Picture packed = ReadRawPicture(path, w, h, 3);
    Picture photo(w, h, 3, padding);
    for (int y = 0; y < h; ++y) {
        std::copy(packed.Row(y), packed.Row(y) + 3 * w, photo.Row(y));
    }
    return photo;
}

Picture ReadRawPicture(const std::filesystem::path& path, int w, int h, int channels)
{
    Picture picture(w, h, channels);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // A short or long file means ffmpeg failed or used another size, and the test stops here.
    if (bytes.size() != picture.bytes.size()) {
        throw std::runtime_error("ffmpeg wrote " + std::to_string(bytes.size()) + " bytes to " + path.string() +
                                 ", not " + std::to_string(picture.bytes.size()));
    }
    picture.bytes = bytes;
    return picture;
}

} // namespace mervail_test
