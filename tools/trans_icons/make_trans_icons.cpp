// make_trans_icons OUT.bmp: the strip of transition icons the shell shows beside each name, one 40 x 30
// cell a transition in id order from the left. Each icon is the transition's middle frame between a
// dark picture and a light one, drawn four times larger and averaged down so that edges stay smooth.
#include <cstdio>
#include <memory>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

namespace {

constexpr int kIconWidth = 40;
constexpr int kIconHeight = 30;
constexpr int kScale = 4;
constexpr int kFrames = 40;

// The picture a transition leaves (dark) or arrives at (light), with a gentle diagonal shading.
CxImage Picture(bool light)
{
    const int w = kIconWidth * kScale;
    const int h = kIconHeight * kScale;
    CxImage image;
    image.Create(w, h, 24);
    for (int row = 0; row < h; ++row) {
        uint8_t* p = image.GetBits(static_cast<uint32_t>(row));
        for (int x = 0; x < w; ++x) {
            const int shade = 24 * (x + row) / (w + h);
            p[3 * x] = static_cast<uint8_t>(light ? 80 + shade : 96 + shade);      // blue
            p[3 * x + 1] = static_cast<uint8_t>(light ? 200 + shade : 40 + shade); // green
            p[3 * x + 2] = static_cast<uint8_t>(light ? 230 + shade : 24 + shade); // red
        }
    }
    return image;
}

// Writes the frame, averaged over kScale x kScale blocks, into the strip's cell at column x0.
void PutIcon(const CxImage& frame, CxImage& strip, int x0)
{
    for (int row = 0; row < kIconHeight; ++row) {
        uint8_t* out = strip.GetBits(static_cast<uint32_t>(row)) + 3 * x0;
        for (int x = 0; x < kIconWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kScale; ++dy) {
                    const uint8_t* in = frame.GetBits(static_cast<uint32_t>(row * kScale + dy));
                    for (int dx = 0; dx < kScale; ++dx)
                        sum += in[3 * (x * kScale + dx) + c];
                }
                out[3 * x + c] = static_cast<uint8_t>(sum / (kScale * kScale));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_trans_icons OUT.bmp\n");
        return 2;
    }
    const int count = Fadrix_GetTransitionCount();
    CxImage strip;
    if (strip.Create(static_cast<uint32_t>(kIconWidth * count), kIconHeight, 24) == nullptr) {
        std::fprintf(stderr, "make_trans_icons: cannot create the strip\n");
        return 1;
    }
    _tagTransWorkParam param;
    param.nWidth = kIconWidth * kScale;
    param.nHeight = kIconHeight * kScale;
    param.nTotalFrames = kFrames;
    for (int id = 0; id < count; ++id) {
        std::unique_ptr<CTransition> transition(CreateCatalogueTransition(id));
        if (!transition) {
            std::fprintf(stderr, "make_trans_icons: transition %d cannot be created\n", id);
            return 1;
        }
        CxImage a = Picture(false);
        CxImage b = Picture(true);
        transition->SetTransWorkParam(param);
        transition->SetImages(&a, &b);
        const CxImage* frame = transition->StepIt(kFrames / 2);
        if (frame == nullptr) {
            std::fprintf(stderr, "make_trans_icons: transition %d rendered no frame\n", id);
            return 1;
        }
        PutIcon(*frame, strip, kIconWidth * id);
    }
    if (!strip.Save(argv[1], CXIMAGE_FORMAT_BMP)) {
        std::fprintf(stderr, "make_trans_icons: %s\n", strip.GetLastError());
        return 1;
    }
    return 0;
}
