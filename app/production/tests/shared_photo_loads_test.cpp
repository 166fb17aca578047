#include "../src/shared_photo_loads.h"

#include "core/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A photo whose size tells which photo it is.
void MakePhoto(int nIndex, CxImage& image)
{
    image.Create(static_cast<uint32_t>(10 + nIndex), 8, 24);
}

TEST(SharedPhotoLoadsTest, APhotoTwoPiecesShowIsDecodedOnceAndBothGetIt)
{
    std::atomic<int> nLoads[3] = {};
    CSharedPhotoLoads loads({{0, 1}, {1, 2}, {2, 1}}, [&](int nIndex, CxImage& image) {
        ++nLoads[nIndex];
        MakePhoto(nIndex, image);
    });
    CxImage first, second, own;
    loads.Load(1, first);
    loads.Load(1, second);
    loads.Load(2, own);
    EXPECT_EQ(nLoads[1], 1);
    EXPECT_EQ(nLoads[2], 1);
    for (const CxImage* pImage : {&first, &second}) {
        ASSERT_TRUE(pImage->IsValid());
        EXPECT_EQ(pImage->GetWidth(), 11u);
    }
    EXPECT_EQ(own.GetWidth(), 12u);
}

// The second piece asks while the first is still decoding: it waits for that picture rather than
// decoding the photo again.
TEST(SharedPhotoLoadsTest, ASecondPieceWaitsForTheLoadUnderWay)
{
    CEvent started, release;
    std::atomic<int> nLoads{0};
    CSharedPhotoLoads loads({{4, 2}}, [&](int nIndex, CxImage& image) {
        ++nLoads;
        started.Set();
        release.Wait();
        MakePhoto(nIndex, image);
    });
    CxImage first, second;
    std::thread loader([&] { loads.Load(4, first); });
    ASSERT_TRUE(started.Wait(10000));
    std::thread waiter([&] { loads.Load(4, second); });
    release.Set();
    loader.join();
    waiter.join();
    EXPECT_EQ(nLoads, 1);
    EXPECT_EQ(first.GetWidth(), 14u);
    EXPECT_EQ(second.GetWidth(), 14u);
}

// Once every piece has taken a shared photo it is let go: a further ask (a piece drawn again)
// decodes it afresh instead of finding a stale picture or waiting for ever.
TEST(SharedPhotoLoadsTest, APhotoTakenByAllItsPiecesIsLetGo)
{
    std::atomic<int> nLoads{0};
    CSharedPhotoLoads loads({{0, 2}}, [&](int nIndex, CxImage& image) {
        ++nLoads;
        MakePhoto(nIndex, image);
    });
    CxImage a, b, c;
    loads.Load(0, a);
    loads.Load(0, b);
    loads.Load(0, c);
    EXPECT_EQ(nLoads, 2);
    EXPECT_TRUE(c.IsValid());
}

} // namespace
