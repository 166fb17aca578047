// Loading and saving: reads whole files, picks the codec and writes results atomically.

#include <filesystem>
#include <fstream>
#include <utility>

#include "codecs.h"
#include "core/atomic_file.h"
#include "cximage/ximage.h"

namespace {

// No picture file we can decode within the pixel cap is bigger than this.
constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 30;

bool ReadWholeFile(const char* filename, cximage::Bytes& bytes, std::string& error)
{
    std::error_code ec;
    // The size is checked before any allocation, so an oversized or unreadable file costs no
    // memory.
    const uintmax_t size = std::filesystem::file_size(filename, ec);
    if (ec) {
        error = std::string("cannot read ") + filename + ": " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = std::string(filename) + " is too large to be a picture";
        return false;
    }
    std::ifstream in(filename, std::ios::binary);
    try {
        // A large but allowed size can still throw here; the exception becomes an error message.
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        error = std::string("out of memory reading ") + filename;
        return false;
    }
    // A file shorter than its reported size fails here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        error = std::string("cannot read ") + filename;
        return false;
    }
    return true;
}

uint32_t MinSideFor(int32_t nReduce, int32_t nMinSide)
{
    if (nReduce == 0)
        return 0;
    // nReduce 0 gives no minimum side. (1, 100) gives 100 and (1, -5) gives 1.
    return nMinSide > 0 ? uint32_t(nMinSide) : 1;
}

} // namespace

CxImage::CxImage(const char* filename, uint32_t imagetype, int32_t nReduce, int32_t nMinSide, COLORREF clrMatte)
{
    // Failures stay in the object: it is left empty with its message in m_lastError.
    LoadFile(filename, imagetype, MinSideFor(nReduce, nMinSide), {}, clrMatte);
}

CxImage::CxImage(const char* filename, uint32_t imagetype, const FitBox& box, COLORREF clrMatte)
{
    // The box form always passes a minimum side of 1 along with the box.
    LoadFile(filename, imagetype, MinSideFor(1, 0), box, clrMatte);
}

bool CxImage::Load(const char* filename, uint32_t imagetype)
{
    return LoadFile(filename, imagetype, 0, {}, 0);
}

bool CxImage::Decode(const uint8_t* data, size_t size, uint32_t imagetype)
{
    return DecodeBytes(data, size, imagetype, 0, {}, 0);
}

bool CxImage::LoadFile(const char* filename, uint32_t imagetype, uint32_t minSide, const FitBox& box, COLORREF matte)
{
    cximage::Bytes bytes;
    std::string error;
    if (!filename) {
        error = "no file name";
    } else if (ReadWholeFile(filename, bytes, error)) {
        if (DecodeBytes(bytes.data(), bytes.size(), imagetype, minSide, box, matte))
            return true;
        // DecodeBytes has already emptied the picture; the file name goes in front of its message.
        return Fail(std::string(filename) + ": " + m_lastError);
    }
    // Read failures, a null name included, empty the picture before recording the error.
    Destroy();
    return Fail(std::move(error));
}

// Decodes straight into this picture, whose buffer the decoder's Create reuses when the size matches.
bool CxImage::DecodeBytes(const uint8_t* data, size_t size, uint32_t imagetype, uint32_t minSide, const FitBox& box,
                          COLORREF matte)
{
    // Detection runs only for CXIMAGE_FORMAT_UNKNOWN with data present; an explicit type is used
    // as given.
    const uint32_t type = imagetype == CXIMAGE_FORMAT_UNKNOWN && data ? cximage::DetectFormat(data, size) : imagetype;
    const cximage::DecodeRequest request{data, size, minSide, box, matte};
    cximage::PhotoInfo info;
    std::string error;
    bool ok = false;
    if (!data || size == 0) {
        error = "no picture data";
    } else {
        switch (type) {
        // Each decoder writes into this picture directly and reports photo details in info.
        case CXIMAGE_FORMAT_JPG: ok = cximage::DecodeJpeg(request, *this, info, error); break;
        case CXIMAGE_FORMAT_PNG: ok = cximage::DecodePng(request, *this, info, error); break;
        case CXIMAGE_FORMAT_TIF: ok = cximage::DecodeTiff(request, *this, info, error); break;
        case CXIMAGE_FORMAT_BMP: ok = cximage::DecodeBmp(request, *this, info, error); break;
        case CXIMAGE_FORMAT_PCX: ok = cximage::DecodePcx(request, *this, info, error); break;
        default: error = "not a picture format this library reads"; break;
        }
    }
    if (!ok) {
        Destroy();
        // Destroy cleared m_photo; only the too-large sides come back, for GetTooLargeSize, until
        // the next Create.
        m_photo.tooLargeWidth = info.tooLargeWidth;
        m_photo.tooLargeHeight = info.tooLargeHeight;
        return Fail(std::move(error));
    }
    m_type = type;
    // known becomes true only here, on success.
    m_photo = {std::move(info.dateTime), info.width, info.height, true, info.hadAlpha};
    return true;
}

bool CxImage::Encode(std::vector<uint8_t>& out, uint32_t imagetype) const
{
    out.clear();
    if (!IsValid())
        return Fail("no picture to encode");
    // Formats written here only at 24 bits get a 24-bit copy of a palette picture.
    const bool keepsPalette = imagetype == CXIMAGE_FORMAT_PNG || imagetype == CXIMAGE_FORMAT_BMP;
    CxImage widened;
    const CxImage* source = this;
    // widened is a copy raised by IncreaseBpp(24), which leaves this picture as it was.
    if (m_bpp != 24 && !keepsPalette) {
        if (!widened.Copy(*this) || !widened.IncreaseBpp(24))
            return Fail(widened.m_lastError);
        source = &widened;
    }
    std::string error;
    bool ok = false;
    switch (imagetype) {
    // The quality comes from this picture even when the widened copy is encoded.
    case CXIMAGE_FORMAT_JPG: ok = cximage::EncodeJpeg(*source, m_jpegQuality, out, error); break;
    case CXIMAGE_FORMAT_PNG: ok = cximage::EncodePng(*source, out, error); break;
    case CXIMAGE_FORMAT_TIF: ok = cximage::EncodeTiff(*source, out, error); break;
    case CXIMAGE_FORMAT_BMP: ok = cximage::EncodeBmp(*source, out, error); break;
    case CXIMAGE_FORMAT_PCX: ok = cximage::EncodePcx(*source, out, error); break;
    default: error = "not a picture format this library writes"; break;
    }
    if (!ok) {
        // On any failure out is emptied, so no partial data reaches the caller.
        out.clear();
        return Fail(std::move(error));
    }
    return true;
}

bool CxImage::Save(const char* filename, uint32_t imagetype) const
{
    if (!filename)
        return Fail("no file name");
    cximage::Bytes bytes;
    // Encode has already recorded its error.
    if (!Encode(bytes, imagetype))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The whole encoded file is built in memory first, then written with mode 0644.
    if (const std::error_code error = WriteFileAtomically(filename, text, 0644))
        return Fail(std::string("cannot write ") + filename + ": " + error.message());
    return true;
}
