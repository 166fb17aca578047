#include "korrin/emf.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "draw/metafile.h"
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
    if (nSize < 0 || nSize > kMaxMetafileBytes)
        return false;
    bytes.resize(size_t(nSize));
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), nSize));
}

} // namespace

int CEMF::Load(const std::string& strPath)
{
    m_strPath = strPath;
    m_strSvg.clear();
    m_kind = Nothing;
    m_nWidth = m_nHeight = 0;
    const std::string strExt = UpperExtension(strPath);
    std::vector<uint8_t> bytes;
    if ((strExt != "EMF" && strExt != "WMF") || !ReadWholeFile(strPath, bytes))
        return 0;
    if (strExt == "EMF") {
        CxRect bounds;
        if (!ReadEnhMetaBounds(bytes, bounds) || !ConvertEmfToSvg(bytes, m_strSvg))
            return 0;
        m_kind = Enhanced;
        m_nWidth = std::abs(bounds.right - bounds.left);
        m_nHeight = std::abs(bounds.bottom - bounds.top);
        return 1;
    }
    if (!ConvertWmfToSvg(bytes, m_strSvg))
        return 0;
    APMFILEHEADER header;
    if (ReadPlaceableHeader(bytes, header) && header.key == kPlaceableMetafileKey) {
        m_kind = Placeable;
        m_nWidth = header.right - header.left;
        m_nHeight = header.bottom - header.top;
    } else {
        m_kind = PlainWindows;
    }
    return 1;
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
    if (!file.read(reinterpret_cast<char*>(head), sizeof head))
        return 0;
    APMFILEHEADER header;
    return ReadPlaceableHeader(std::vector<uint8_t>(std::begin(head), std::end(head)), header) &&
           header.key == kPlaceableMetafileKey;
}
