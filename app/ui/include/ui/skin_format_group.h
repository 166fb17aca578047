// The sixteen output-format pictures, each with a 37 x 24 thumbnail, and the colours of the output-format
// combo box.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

class CMinorSkin;

class CSkinFormatGroup {
public:
    static constexpr int kCount = 16;

    explicit CSkinFormatGroup(const CMinorSkin* pOwner) : m_pOwner(pOwner) {}

    // The picture of slot n modulo 16 (negative n counted from the end) and its thumbnail, loaded on
    // first use; both null when the file cannot be loaded. The first load that can read the skin file
    // also reads the colours, once in a run.
    void GetBitmap(int n, QImage& bitmap, QImage& thumbnail);
    void Free();

    // 0x00BBGGRR
    uint32_t m_clrBackground = 0xE8E8E8;
    uint32_t m_clrSelectedBackground = 0xC0C0C0;
    uint32_t m_clrText = 0x808080;
    uint32_t m_clrSelectedText = 0xFFFFFF;

private:
    const CMinorSkin* m_pOwner;
    std::array<QImage, kCount> m_bitmaps;
    std::array<QImage, kCount> m_thumbnails;
    bool m_bColorsToRead = true;
};
