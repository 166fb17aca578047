// A transition plug-in as a third party would build one against the library: two transitions, one
// with a mask of its own and one made from an exported shape class, offered through the plug-in
// export. Built for the tests only, which load it by its path.
#include <algorithm>
#include <cstring>
#include <new>

#include "fadrix/transition_iris.h"
#include "fadrix/transition_library.h"

namespace {

// A soft-edged wipe from left to right: each column's level follows its distance to the moving edge.
class CSampleRampWipe : public CTransitionAlpha {
public:
    explicit CSampleRampWipe(int id) : CTransitionAlpha(id, 0, 0, 1, 1, 1) {}

    int GetTransitionBaseName(char* buffer, unsigned int size) override
    {
        return CopyTransitionName(buffer, size, "   Sample Ramp - L. to R.");
    }

    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override
    {
        static constexpr int kRamp = 16;
        const int w = m_nRoiWidth;
        // The edge runs from kRamp pixels left of the frame to its right edge, so k = 0 shows A and
        // k = N shows B.
        const int edge = -kRamp + (w + kRamp) * k / m_nTotalFrames;
        for (int y = 0; y < m_nRoiHeight; ++y) {
            unsigned char* row = mask + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const int inside = edge + kRamp - x;
                row[x] = static_cast<unsigned char>(inside <= 0       ? fill
                                                    : inside >= kRamp ? maximum
                                                                      : maximum * inside / kRamp);
            }
        }
    }
};

CTransition* CreateRamp()
{
    return new (std::nothrow) CSampleRampWipe(0);
}

CTransition* CreateCircle()
{
    return new (std::nothrow) CTransitionIrisShape(1, IrisCircle, 0, 0, 1, 1, 40);
}

constexpr CreateTransitionProc kFactories[] = {CreateRamp, CreateCircle};
constexpr int kCount = static_cast<int>(std::size(kFactories));

} // namespace

extern "C" int Fadrix_GetExTransitionLibInfo(_tagTransitionLibInfo* info, CreateTransitionProc* table)
{
    if (info != nullptr) {
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->szDescription, "Lumivane sample transitions");
        std::strcpy(info->szVersion, "1.0");
        info->nCount = kCount;
    }
    if (table != nullptr)
        std::copy(std::begin(kFactories), std::end(kFactories), table);
    return kCount;
}
