#include "../src/slide_frame_pool.h"

#include "fadrix/panzoom.h"
#include "plenova/plenova.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

constexpr int kWidth = 160, kHeight = 128;
constexpr COLORREF kBackground = 0x00203040;

// A slide of a picture with a gradient and a block, so that moves and blends show.
std::shared_ptr<SlideSetup> MakeSlide(int nIndex, int nPreset, int nTransFrames, int nShownFrames,
                                      int nPreviousFirstFrame)
{
    auto slide = std::make_shared<SlideSetup>();
    slide->nIndex = nIndex;
    slide->image = testsupport::MakePicture(200, 150, [nIndex](int x, int y) {
        const bool bBlock = x > 40 + 30 * nIndex && x < 120 && y > 30 && y < 90;
        return testsupport::Rgb{static_cast<uint8_t>(bBlock ? 250 : x), static_cast<uint8_t>(y),
                                static_cast<uint8_t>(90 * nIndex)};
    });
    _tagPanZoomWorkParamEx param;
    int nMoves = 0;
    CPanZoomEx::GetPanZoomType_PresetValue(nPreset, nMoves, param);
    param.bFilterBox = 1;
    param.nWidth = kWidth;
    param.nHeight = kHeight;
    param.clrBackground = static_cast<int32_t>(kBackground);
    param.nFrames = nShownFrames + nTransFrames;
    param.pOrgXImage = &slide->image;
    slide->engine.SetPanZoomExWorkParam(param);
    slide->pfnTransition = GetTransitionList().at(1).pfnCreate;
    slide->transition.nWidth = kWidth;
    slide->transition.nHeight = kHeight;
    slide->transition.nTotalFrames = nTransFrames;
    slide->transition.clrBackground = static_cast<int32_t>(kBackground);
    slide->nTransFrames = nTransFrames;
    slide->nShownFrames = nShownFrames;
    slide->nPreviousFirstFrame = nPreviousFirstFrame;
    return slide;
}

// Frame p of the slide as drawn with no picture shared: both motions rendered for the frame itself.
std::vector<uint8_t> ReferenceFrame(const SlideSetup& slide, const SlideSetup& previous, int p,
                                    CYUVFrameConverter& converter)
{
    CxImage current, before;
    EXPECT_TRUE(slide.engine.RenderFrame(p, current));
    const CxImage* pPicture = &current;
    std::unique_ptr<CTransition> transition(slide.pfnTransition());
    if (p < slide.nTransFrames) {
        EXPECT_TRUE(previous.engine.RenderFrame(slide.nPreviousFirstFrame + p, before));
        transition->SetTransWorkParam(slide.transition);
        transition->SetImages(&before, &current);
        pPicture = transition->StepIt(p);
    }
    std::vector<uint8_t> planes(converter.GetFrameBytes());
    converter.Convert(pPicture->GetBits(), kWidth, kHeight, planes.data());
    return planes;
}

} // namespace

// A slide without motion is drawn once and its picture shared by every frame and every worker; the
// frames are those of a slide drawn anew for each frame.
TEST(SlideFramePool, FramesOfStillSlidesAreThoseDrawnFrameByFrame)
{
    LoadBuiltinTransitions();
    struct Case {
        const char* pszName;
        int nPreviousPreset, nSlidePreset;
    };
    const Case cases[] = {
        {"a still photo after a still one", 0, 0},
        {"a still photo after a moving one", 3, 0},
        {"a moving photo after a still one", 0, 5},
    };
    const CxImage background = testsupport::SolidPicture(kWidth, kHeight, {0x40, 0x30, 0x20});
    CYUVFrameConverter converter = CPlenova::MakeConverter(kWidth, kHeight, kBackground);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const auto previous = MakeSlide(0, c.nPreviousPreset, 0, 12, 0);
        const auto slide = MakeSlide(1, c.nSlidePreset, 6, 12, 6);
        for (const int nWorkers : {1, 4}) {
            CSlideFramePool pool(nWorkers, converter, std::make_shared<CFramePlaneStore>(converter.GetFrameBytes()),
                                 background, nullptr);
            for (int p = 0; p < slide->nShownFrames; p += 2)
                pool.Submit(slide, previous, p, 2);
            for (int p = 0; p < slide->nShownFrames; ++p) {
                bool bFailed = false;
                const FramePlanes planes = pool.NextFrame(bFailed);
                ASSERT_TRUE(planes);
                EXPECT_TRUE(std::ranges::equal(*planes, ReferenceFrame(*slide, *previous, p, converter)))
                    << "frame " << p << ", " << nWorkers << " workers";
            }
        }
    }
    FreeTransitionList();
}

// Pools drawn one after the other on one store: the second draws into the buffers the first has
// given back, not into fresh memory.
TEST(SlideFramePool, APoolThatFollowsAnotherDrawsIntoItsBuffers)
{
    LoadBuiltinTransitions();
    const CxImage background = testsupport::SolidPicture(kWidth, kHeight, {0x40, 0x30, 0x20});
    CYUVFrameConverter converter = CPlenova::MakeConverter(kWidth, kHeight, kBackground);
    const auto store = std::make_shared<CFramePlaneStore>(converter.GetFrameBytes());
    const auto previous = MakeSlide(0, 0, 0, 12, 0);
    const auto slide = MakeSlide(1, 5, 6, 12, 6);
    // Every frame is submitted at once and kept until the pool ends: each takes a buffer of its own.
    const auto DrawAll = [&] {
        CSlideFramePool pool(1, converter, store, background, nullptr);
        pool.Submit(slide, previous, 0, slide->nShownFrames);
        std::vector<FramePlanes> frames;
        for (int p = 0; p < slide->nShownFrames; ++p) {
            bool bFailed = false;
            frames.push_back(pool.NextFrame(bFailed));
            EXPECT_TRUE(frames.back());
        }
        std::set<const uint8_t*> buffers;
        for (const FramePlanes& planes : frames)
            buffers.insert(planes ? planes->data() : nullptr);
        return buffers;
    };
    const std::set<const uint8_t*> first = DrawAll();
    EXPECT_EQ(first.size(), static_cast<size_t>(slide->nShownFrames));
    // Memory of the frame size taken meanwhile: buffers given back to the heap would go to it.
    std::vector<FrameBytes> others(first.size(), FrameBytes(converter.GetFrameBytes()));
    EXPECT_EQ(DrawAll(), first);
    FreeTransitionList();
}
