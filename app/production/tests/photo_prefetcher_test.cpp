#include "../src/photo_prefetcher.h"

#include "core/event.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A photo whose width tells which photo it is.
void MakePhoto(int nIndex, CxImage& image)
{
    image.Create(static_cast<uint32_t>(10 + nIndex), 8, 24);
}

TEST(PhotoPrefetcherTest, PhotosAreTakenInOrder)
{
    CPhotoPrefetcher photos(3, 2, 2, MakePhoto, [] { return false; });
    for (int i = 0; i < 3; ++i) {
        CxImage image;
        ASSERT_TRUE(photos.Take(i, image));
        EXPECT_EQ(image.GetWidth(), static_cast<uint32_t>(10 + i));
    }
}

// A render thread waiting for a photo that does not come (its loader is held here) gives up once the
// job stops, rather than keeping the job thread that joins it, and the whole job, waiting for ever.
TEST(PhotoPrefetcherTest, ATakeWaitingForAPhotoEndsWhenTheJobStops)
{
    CEvent loading, release;
    std::atomic<int> nAsked{0};
    CPhotoPrefetcher photos(
        1, 1, 1,
        [&](int nIndex, CxImage& image) {
            loading.Set();
            release.Wait();
            MakePhoto(nIndex, image);
        },
        [&] { return ++nAsked > 1; }); // stops while Take waits
    ASSERT_TRUE(loading.Wait(10000));
    CxImage image;
    EXPECT_FALSE(photos.Take(0, image));
    EXPECT_FALSE(image.IsValid());
    EXPECT_GE(nAsked, 2);
    release.Set(); // lets the loader end, so that the prefetcher can be joined
}

// No thread ever loads a photo outside the count: waiting for one would never end.
TEST(PhotoPrefetcherTest, APhotoOutsideTheCountIsRefused)
{
    CPhotoPrefetcher photos(2, 2, 1, MakePhoto, [] { return false; });
    CxImage image;
    EXPECT_FALSE(photos.Take(2, image));
    EXPECT_FALSE(photos.Take(-1, image));
}

} // namespace
