/*
 * Reads enhanced and Windows metafiles whole and converts them to SVG, which CEMF keeps along with
 * a size and a kind. Placeable Windows files are recognised by their header key and cut to the
 * length their inner header states before conversion. Plain Windows files carry no size. Load,
 * Attach and Detach each start by clearing all state. Draw and GetWidthHeight rely only on the
 * kind, the SVG and the stored size, and free helpers convert files directly or compute the
 * placeable header's checksum.
 */
#include "korrin/emf.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "draw/metafile.h"
#include "metafile_svg.h"
#include "picture_util.h"

namespace {

constexpr size_t kHugePiece = 16384;
// Clip-art metafiles are small; anything larger is not read.
constexpr std::streamoff kMaxMetafileBytes = 64 << 20;

bool ReadWholeFile(const std::string& strPath, std::vector<uint8_t>& bytes)
{
    std::ifstream file(strPath, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff nSize = file.tellg();
    // A file over 64 MiB (64 << 20), or one whose size cannot be told, is refused before any
    // buffer is allocated.
    if (nSize < 0 || nSize > kMaxMetafileBytes)
        return false;
    bytes.resize(size_t(nSize));
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), nSize));
}

// The whole file through one of the converters; empty when it cannot be read or converted.
std::string ConvertedFile(const std::string& strPath, bool (*convert)(const std::vector<uint8_t>&, std::string&))
{
    std::vector<uint8_t> bytes;
    std::string strSvg;
    if (!ReadWholeFile(strPath, bytes) || !convert(bytes, strSvg))
        return {};
    return strSvg;
}

// The placeable file's bytes up to the end of the Windows metafile inside it, as its standard header
// counts them in 16-bit words; false when the file holds less.
bool ReadPlaceableFile(const std::string& strPath, std::vector<uint8_t>& bytes)
{
    constexpr size_t kStandardHeaderSize = 18;
    APMFILEHEADER header;
    // The inner header must be whole before its size field at offset 6 is read.
    if (!ReadWholeFile(strPath, bytes) || !ReadPlaceableHeader(bytes, header) || header.key != kPlaceableMetafileKey ||
        bytes.size() < kPlaceableHeaderSize + kStandardHeaderSize)
        return false;
    const uint8_t* pSize = bytes.data() + kPlaceableHeaderSize + 6;
    // The size is a little-endian 32-bit count of 16-bit words, widened to 64 bits so that
    // doubling it cannot overflow. For example, 100 words end the data at kPlaceableHeaderSize +
    // 200, and any bytes after that are dropped.
    const uint64_t nWords =
        uint64_t(pSize[0]) | uint64_t(pSize[1]) << 8 | uint64_t(pSize[2]) << 16 | uint64_t(pSize[3]) << 24;
    const uint64_t nEnd = kPlaceableHeaderSize + nWords * 2;
    if (nWords * 2 < kStandardHeaderSize || nEnd > bytes.size())
        return false;
    bytes.resize(size_t(nEnd));
    return true;
}

} // namespace

int CEMF::Load(const std::string& strPath)
{
    DestroyAll();
    m_strPath = strPath;
    const std::string strExt = UpperExtension(strPath);
    if (strExt == "EMF") {
        std::vector<uint8_t> bytes;
        // A header that cannot be parsed fails the load before conversion. Each failure clears
        // what was set, leaving the kind Nothing.
        if (!ReadWholeFile(strPath, bytes) || !GetEMFCoolStuff(bytes) || !ConvertEmfToSvg(bytes, m_strSvg)) {
            DestroyAll();
            return 0;
        }
        m_kind = Enhanced;
        // The size comes from the header's bounds rectangle, taken as absolute differences so that
        // reversed edges still give a positive size.
        m_nWidth = std::abs(m_header->rclBounds.right - m_header->rclBounds.left);
        m_nHeight = std::abs(m_header->rclBounds.bottom - m_header->rclBounds.top);
        return 1;
    }
    // Other extensions fail. State was already cleared at the start, but m_strPath keeps the path.
    if (strExt != "WMF")
        return 0;
    if (FileIsPlaceable(strPath)) {
        CSize size;
        m_strSvg = GetPlaceableEnhMetaFileFromWMFFile(strPath, &size);
        m_kind = Placeable;
        m_nWidth = size.cx;
        m_nHeight = size.cy;
    } else {
        // A plain Windows metafile leaves the size at 0 by 0, and GetWidthHeight refuses this
        // kind.
        m_strSvg = GetWindowsEnhMetaFileFromWMFFile(strPath);
        m_kind = PlainWindows;
    }
    if (m_strSvg.empty()) {
        DestroyAll();
        return 0;
    }
    return 1;
}

int CEMF::Attach(std::string strSvg)
{
    DestroyAll();
    m_strSvg = std::move(strSvg);
    double dWidth = 0, dHeight = 0;
    // The kind is set only when a size can be read from the SVG. Otherwise it stays Nothing, so
    // Draw declines it even though the return value reports a non-empty SVG.
    if (GetSvgSize(m_strSvg, dWidth, dHeight)) {
        m_kind = Enhanced;
        m_nWidth = int32_t(std::lround(dWidth));
        m_nHeight = int32_t(std::lround(dHeight));
    }
    return !m_strSvg.empty();
}

std::string CEMF::Detach()
{
    // The SVG is moved out before DestroyAll, which would otherwise clear it.
    std::string strSvg = std::move(m_strSvg);
    DestroyAll();
    return strSvg;
}

int CEMF::GetEMFCoolStuff(const std::vector<uint8_t>& bytes)
{
    DestroyMemory();
    ENHMETAHEADER header;
    if (!ReadEnhMetaHeader(bytes, header))
        return 0;
    m_header = header;
    // A description that cannot be read leaves the picture without one.
    if (!ReadEnhMetaDescription(bytes, header, m_strDescription))
        m_strDescription.clear();
    return 1;
}

void CEMF::DestroyMemory()
{
    m_header.reset();
    m_strDescription.clear();
}

void CEMF::DestroyAll()
{
    DestroyMemory();
    m_strSvg.clear();
    m_kind = Nothing;
    m_nWidth = m_nHeight = 0;
}

int CEMF::Draw(CDrawDC& dc, const CxRect& rect) const
{
    return m_kind != Nothing && DrawSvg(dc, m_strSvg, rect);
}

int CEMF::GetWidthHeight(CSize& size) const
{
    if (m_kind != Enhanced && m_kind != Placeable)
        return 0;
    size = {m_nWidth, m_nHeight};
    return 1;
}

uint16_t CalculateAPMCheckSum(const APMFILEHEADER& h)
{
    // Ten 16-bit words, with each 32-bit field split low half first, are XORed together. For
    // example, 0x00FF and 0x0F0F alone would give 0x0FF0.
    const uint16_t words[10] = {
        uint16_t(h.key),   uint16_t(h.key >> 16), h.hmf,  uint16_t(h.left),     uint16_t(h.top),
        uint16_t(h.right), uint16_t(h.bottom),    h.inch, uint16_t(h.reserved), uint16_t(h.reserved >> 16)};
    uint16_t sum = 0;
    for (const uint16_t w : words)
        sum ^= w;
    return sum;
}

uint32_t HugeWrite(int nFile, const uint8_t* pBuffer, uint32_t nCount)
{
    uint32_t nLeft = nCount;
    // Writes in pieces of 16384 bytes, so 40000 bytes go as 16384, 16384 and 7232. A short or
    // failed piece returns 0, with the earlier pieces already written.
    while (nLeft > 0) {
        const size_t nPiece = std::min<size_t>(nLeft, kHugePiece);
        if (::write(nFile, pBuffer, nPiece) != ssize_t(nPiece))
            return 0;
        pBuffer += nPiece;
        nLeft -= uint32_t(nPiece);
    }
    return nCount;
}

int FileIsPlaceable(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    uint8_t head[kPlaceableHeaderSize];
    // Only the placeable header is read, so a file shorter than that header is not placeable.
    if (!file.read(reinterpret_cast<char*>(head), sizeof head))
        return 0;
    APMFILEHEADER header;
    return ReadPlaceableHeader(std::vector<uint8_t>(std::begin(head), std::end(head)), header) &&
           header.key == kPlaceableMetafileKey;
}

std::vector<uint8_t> GetPlaceableMetaFile(const std::string& strPath)
{
    std::vector<uint8_t> bytes;
    if (!ReadPlaceableFile(strPath, bytes))
        return {};
    bytes.erase(bytes.begin(), bytes.begin() + kPlaceableHeaderSize);
    return bytes;
}

std::string GetPlaceableEnhMetaFileFromWMFFile(const std::string& strPath, CSize* pSize)
{
    std::vector<uint8_t> bytes;
    std::string strSvg;
    // The converter is given the placeable header too: it scales the picture by its bounding box.
    if (!ReadPlaceableFile(strPath, bytes) || !ConvertWmfToSvg(bytes, strSvg))
        return {};
    if (pSize) {
        APMFILEHEADER header;
        // These bytes already passed ReadPlaceableHeader inside ReadPlaceableFile. The size is the
        // header's bounding box in its own units, and pSize is left untouched when reading fails.
        ReadPlaceableHeader(bytes, header);
        *pSize = {header.right - header.left, header.bottom - header.top};
    }
    return strSvg;
}

std::string GetWindowsEnhMetaFileFromWMFFile(const std::string& strPath)
{
    return ConvertedFile(strPath, ConvertWmfToSvg);
}

std::string EnhancedMetafileSvg(const std::string& strPath)
{
    return ConvertedFile(strPath, ConvertEmfToSvg);
}

std::string WindowsMetafileSvg(const std::string& strPath)
{
    return FileIsPlaceable(strPath) ? GetPlaceableEnhMetaFileFromWMFFile(strPath)
                                    : GetWindowsEnhMetaFileFromWMFFile(strPath);
}
