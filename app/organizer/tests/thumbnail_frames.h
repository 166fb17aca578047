// The skin's three thumbnail frames (normal, selected and focused, selected without the focus) made
// of solid colours, so that a test can tell from a pixel which frame an entry was drawn in.
#pragma once

#include "ui/skin_misc_bitmaps.h"

#include <QImage>

#include <array>

inline void MakeThumbnailFrames(CSkinMiscBitmaps& bitmaps, const std::array<QRgb, 3>& colours)
{
    constexpr int kSide = 78;
    QImage frames(3 * kSide, kSide, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                frames.setPixel(i * kSide + x, y, colours[static_cast<size_t>(i)]);
    bitmaps.m_thumbnailFrames.Create({kSide, kSide});
    bitmaps.m_thumbnailFrames.Add(frames);
}
