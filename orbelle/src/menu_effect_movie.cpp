// Menu effect backgrounds played by our movie renderer: the menu engine's frames (top row first) are
// turned into the renderer's bottom-up frames and back.
#include "orbelle/menu_effect.h"

#include "korrin/flash_effect.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Copies rows of cbRow bytes in the opposite vertical order.
void FlipRows(const uint8_t* pSrc, uint8_t* pDst, size_t cbRow, int nRows)
{
    // Row y of the source becomes row nRows-1-y of the destination, and the two buffers must not
    // overlap.
    for (int y = 0; y < nRows; ++y)
        std::memcpy(pDst + size_t(nRows - 1 - y) * cbRow, pSrc + size_t(y) * cbRow, cbRow);
}

// Adapts CFlashEffect to the renderer interface, flipping rows in both directions through two
// buffers sized at Init.
class CMovieMenuEffect : public CMenuEffectRenderer {
public:
    bool Init(int nFirst, int nLast, const CxRect& rect, const std::string& strMovie, int nBpp, double dFps) override
    {
        m_nRowBytes = size_t(rect.Width()) * 4;
        m_nRows = rect.Height();
        // A negative height gives empty buffers, and WriteImageData then accepts only empty input.
        m_flipped.resize(m_nRowBytes * size_t(std::max(m_nRows, 0)));
        m_frame.resize(m_flipped.size());
        // Only 32-bit frames with a non-negative first frame are accepted. The fps is rounded to
        // the nearest whole number, so 29.97 gives 30.
        return nFirst >= 0 && nBpp == 32 &&
               m_effect.Init(uint32_t(nFirst), uint32_t(nLast), rect, strMovie, 1, 32, 0, int(dFps + 0.5)) == 1;
    }
    void SetPreparedFolder(const std::string& strFolder) override { m_effect.SetPreparedFolder(strFolder); }
    bool StartEffect() override { return m_effect.StartEffect() == 1; }
    void StopEffect() override { m_effect.StopEffect(); }
    bool IsActive() const override { return m_effect.IsActive() == 1; }
    void WriteImageData(const uint8_t* pPixels, size_t cbPixels) override
    {
        // Input of any other size is dropped without notice.
        if (cbPixels != m_flipped.size())
            return;
        FlipRows(pPixels, m_flipped.data(), m_nRowBytes, m_nRows);
        m_effect.WriteImageData(m_flipped.data(), m_flipped.size());
    }
    const uint8_t* GetOneFrameBuffer() override
    {
        const uint8_t* pFrame = m_effect.GetOneFrameBuffer();
        // A frame is returned only once the effect reports its last frame as rendered; otherwise
        // the result is null.
        if (!pFrame || !m_effect.IsLastFrameRendered())
            return nullptr;
        FlipRows(pFrame, m_frame.data(), m_nRowBytes, m_nRows);
        return m_frame.data();
    }

private:
    CFlashEffect m_effect;
    size_t m_nRowBytes = 0;
    int m_nRows = 0;
    std::vector<uint8_t> m_flipped;
    std::vector<uint8_t> m_frame;
};

} // namespace

void InstallMovieMenuEffects()
{
    // From here on, CreateMenuEffectRenderer builds a fresh CMovieMenuEffect on each call.
    SetMenuEffectRendererFactory([] { return std::make_unique<CMovieMenuEffect>(); });
}
