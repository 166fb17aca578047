// A transition set up between two made-up pictures that differ at every pixel and have no symmetry,
// so that a pixel of the output tells which picture it came from and from where.
#pragma once

#include <memory>
#include <string>

#include "fadrix/transition.h"
#include "testsupport/pictures.h"

namespace testing_tools {

using testsupport::MakePicture;
using testsupport::PixelAt;
using testsupport::Rgb;

inline Rgb ColourA(int x, int y)
{
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 20};
}

inline Rgb ColourB(int x, int y)
{
    return {static_cast<uint8_t>(255 - x), 230, static_cast<uint8_t>(40 + y)};
}

struct TransitionFixture {
    // Takes the transition (null allowed: then nothing is set up) at the given size and frame count.
    TransitionFixture(CTransition* created, int width, int height, int frames)
        : a(MakePicture(width, height, ColourA)), b(MakePicture(width, height, ColourB)), transition(created)
    {
        if (!transition)
            return;
        _tagTransWorkParam param;
        param.nWidth = width;
        param.nHeight = height;
        param.nTotalFrames = frames;
        transition->SetTransWorkParam(param);
        transition->SetImages(&a, &b);
    }

    std::string Name()
    {
        char buffer[100];
        return transition->GetTransitionName(buffer, sizeof buffer) ? buffer : "";
    }

    // Whether output pixel (x, y) of frame k is B's, A's or a mix.
    enum Source { FromA, FromB, Mixed };
    Source At(int k, int x, int y)
    {
        const Rgb pixel = PixelAt(*transition->StepIt(k), x, y);
        return pixel == ColourA(x, y) ? FromA : pixel == ColourB(x, y) ? FromB : Mixed;
    }

    CxImage a;
    CxImage b;
    std::unique_ptr<CTransition> transition;
};

} // namespace testing_tools
