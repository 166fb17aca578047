// make_trans_icons OUT.bmp: the strip of transition icons the shell shows beside each name, one 40 x 30
// cell a transition in id order from the left. Each icon is one frame of the transition between a dark
// picture and a light one, drawn four times larger and averaged down so that edges stay smooth. The
// frame is the one that shows most of the movement: where both pictures (or a picture and the colour a
// two-phase transition passes through) stand side by side. The middle frame would not do: there every
// two-phase and many blending transitions are one flat colour, and all of them would look alike. No two
// icons are the same: a transition whose best frame another already shows takes its next best.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

namespace {

constexpr int kIconWidth = 40;
constexpr int kIconHeight = 30;
constexpr int kScale = 4;
constexpr int kFrames = 40;

using Icon = std::vector<uint8_t>; // kIconHeight rows of kIconWidth BGR pixels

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

// The frame averaged over kScale x kScale blocks.
Icon Reduce(const CxImage& frame)
{
    Icon icon(size_t(3 * kIconWidth * kIconHeight));
    for (int row = 0; row < kIconHeight; ++row) {
        uint8_t* out = icon.data() + size_t(3 * kIconWidth * row);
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
    return icon;
}

// How much of a movement an icon shows: the spread of its pixels about their mean. A flat icon shows
// none; one half the leaving and half the arriving picture shows the most.
double Movement(const Icon& icon)
{
    double sum[3] = {}, squares[3] = {};
    for (size_t i = 0; i < icon.size(); ++i) {
        sum[i % 3] += icon[i];
        squares[i % 3] += double(icon[i]) * icon[i];
    }
    const double n = double(icon.size() / 3);
    double spread = 0;
    for (int c = 0; c < 3; ++c)
        spread += squares[c] / n - (sum[c] / n) * (sum[c] / n);
    return spread;
}

struct Candidate {
    int nFrame;
    double dMovement;
    Icon icon;
};

// The frames 1 to kFrames - 1, the ones that show most movement first; of equal ones the nearer the
// middle, where a single-phase transition is half done.
bool RenderCandidates(int id, std::vector<Candidate>& candidates)
{
    std::unique_ptr<CTransition> transition(CreateCatalogueTransition(id));
    if (!transition) {
        std::fprintf(stderr, "make_trans_icons: transition %d cannot be created\n", id);
        return false;
    }
    _tagTransWorkParam param;
    param.nWidth = kIconWidth * kScale;
    param.nHeight = kIconHeight * kScale;
    param.nTotalFrames = kFrames;
    CxImage a = Picture(false);
    CxImage b = Picture(true);
    transition->SetTransWorkParam(param);
    transition->SetImages(&a, &b);
    candidates.clear();
    for (int k = 1; k < kFrames; ++k) {
        const CxImage* frame = transition->StepIt(k);
        if (frame == nullptr) {
            std::fprintf(stderr, "make_trans_icons: transition %d rendered no frame %d\n", id, k);
            return false;
        }
        Icon icon = Reduce(*frame);
        const double dMovement = Movement(icon);
        candidates.push_back({k, dMovement, std::move(icon)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.dMovement != y.dMovement)
            return x.dMovement > y.dMovement;
        return std::abs(2 * x.nFrame - kFrames) < std::abs(2 * y.nFrame - kFrames);
    });
    return true;
}

void PutIcon(const Icon& icon, CxImage& strip, int x0)
{
    for (int row = 0; row < kIconHeight; ++row)
        std::copy_n(icon.data() + size_t(3 * kIconWidth * row), 3 * kIconWidth,
                    strip.GetBits(static_cast<uint32_t>(row)) + 3 * x0);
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
    std::vector<Icon> chosen;
    std::vector<Candidate> candidates;
    for (int id = 0; id < count; ++id) {
        if (!RenderCandidates(id, candidates))
            return 1;
        const auto fresh = std::find_if(candidates.begin(), candidates.end(), [&chosen](const Candidate& c) {
            return std::find(chosen.begin(), chosen.end(), c.icon) == chosen.end();
        });
        if (fresh == candidates.end()) {
            std::fprintf(stderr, "make_trans_icons: every frame of transition %d is another's icon\n", id);
            return 1;
        }
        PutIcon(fresh->icon, strip, kIconWidth * id);
        chosen.push_back(fresh->icon);
    }
    if (!strip.Save(argv[1], CXIMAGE_FORMAT_BMP)) {
        std::fprintf(stderr, "make_trans_icons: %s\n", strip.GetLastError());
        return 1;
    }
    return 0;
}
