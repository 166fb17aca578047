// Off-screen bitmaps that keep their picture between paints: Create makes one of a size and keeps an
// existing one of the same size (contents included), so that a preview redrawn many times a second
// allocates nothing. Widgets themselves need no off-screen buffer: Qt paints them double-buffered.
#pragma once

#include <QImage>

class COffscreenBitmap {
public:
    virtual ~COffscreenBitmap() = default;

    // 1 when a cx by cy bitmap is ready, 0 when none could be made (then the holder has none).
    virtual int Create(int cx, int cy, int nBitCount) = 0;
    // Drops the bitmap.
    virtual int Release() = 0;

    QImage* GetBitmap() { return &m_bitmap; }

protected:
    QImage m_bitmap;
};

// In the screen's own pixel format; the bit count is ignored.
class CCompatibleBitmap : public COffscreenBitmap {
public:
    int Create(int cx, int cy, int nBitCount) override;
    // 1 when there was a bitmap to drop, else 0.
    int Release() override;
};

// Pixels laid out as a device-independent bitmap of 16 (5-5-5), 24 (blue, green, red) or 32 (blue,
// green, red, x) bits, rows top-down, reachable through GetBits; other bit counts are refused. Kept by
// Create only when the bit count matches too.
class CDIBSectionBitmap : public COffscreenBitmap {
public:
    int Create(int cx, int cy, int nBitCount) override;
    // Always 0.
    int Release() override;

    uchar* GetBits() { return m_bitmap.isNull() ? nullptr : m_bitmap.bits(); }

private:
    int m_nBitCount = 0;
};
