// The thirteen hint backgrounds of the dialogs' banners, loaded from the skin on first use.
#pragma once

#include <QImage>

#include <array>

class CBitmapStatic;
class CMinorSkin;

class CSkinHintBitmaps {
public:
    static constexpr int kCount = 13;

    explicit CSkinHintBitmaps(const CMinorSkin* pOwner) : m_pOwner(pOwner) {}

    // The background of slot n modulo 13 (negative n counted from the end); null when its file cannot be
    // loaded, which is tried again at the next call.
    QImage GetHintBitmap(int n);
    // Frees every slot; each loads again when asked for.
    void Free();

private:
    const CMinorSkin* m_pOwner;
    std::array<QImage, kCount> m_bitmaps;
};

// A dialog's header: the skin's hint picture of slot n in the bitmap static, which takes its size;
// hidden when there is no skin or no picture. bitmap keeps the picture for the static.
void ShowHintBitmap(CBitmapStatic& header, QImage& bitmap, CMinorSkin* pSkin, int n);
