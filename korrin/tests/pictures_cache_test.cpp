// The thumbnail cache and the menu engine's image cache: keys, refusal of duplicates, eviction by
// budget, and pictures that outlive their eviction while another thread uses them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "korrin/dvd_image.h"
#include "korrin/image_cache.h"
#include "pictures_fixture.h"
#include "testsupport/pictures.h"

namespace {

std::shared_ptr<CxImage> Picture(int nWidth = 8)
{
    return std::make_shared<CxImage>(testsupport::SolidPicture(nWidth, 4, {1, 2, 3}));
}

TEST(ThumbnailCache, KeyCarriesEverythingThatChangesTheLook)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName("/photos/a.jpg");
    std::string strKey;
    ASSERT_EQ(CDVDImageMapCacheManager::MakeKey(&photo, strKey), 1);
    EXPECT_EQ(strKey, "/PHOTOS/A.JPG0000");
    photo.Put_nRotateAngle(90);
    photo.Set_nAutoAdjustLevel(-1);
    photo.Set_nImageType(CDVDImage::Blank);
    photo.Set_clrBackground(0xAB);
    CDVDImageMapCacheManager::MakeKey(&photo, strKey);
    EXPECT_EQ(strKey, "/PHOTOS/A.JPG90-110000AB" + std::to_string(photo.Get_dwCookie()));
    EXPECT_EQ(CDVDImageMapCacheManager::MakeKey(nullptr, strKey), 0);
}

TEST(ThumbnailCache, RefusesAKeyTwiceAndEvictsTheOldestOverBudget)
{
    CDVDImageMapCacheManager cache(100);
    CDVDImage first(nullptr), second(nullptr), sameAsFirst(nullptr);
    first.Put_strPathName("/a.jpg");
    second.Put_strPathName("/b.jpg");
    sameAsFirst.Put_strPathName("/A.JPG"); // the key is in upper case
    const auto pFirst = Picture();
    ASSERT_EQ(cache.AddThumbnail(first, pFirst), 1);
    EXPECT_EQ(cache.AddThumbnail(sameAsFirst, Picture()), 0);
    EXPECT_EQ(cache.GetCachedThumbnail(sameAsFirst), pFirst);

    const auto pSecond = Picture(16);
    ASSERT_EQ(cache.AddThumbnail(second, pSecond), 1);
    EXPECT_EQ(cache.GetCachedThumbnail(first), nullptr);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.GetTotal(), pSecond->GetSize() + 2 * std::string("/B.JPG0000").size() + 8);
    EXPECT_EQ(pFirst->GetWidth(), 8u); // the evicted picture lives on while held
}

TEST(ImageCache, MatchesPathWithoutCaseAndKeyExactly)
{
    CDVDImageCacheManger cache;
    const auto pImage = Picture();
    ASSERT_EQ(cache.AddToCache("/menu/Back.png", pImage, 3), 1);
    EXPECT_EQ(cache.AddToCache("/MENU/back.PNG", Picture(), 3), 0);
    EXPECT_EQ(cache.GetCachedData("/menu/BACK.png", 3), pImage);
    EXPECT_EQ(cache.GetCachedData("/menu/Back.png", 4), nullptr);
    // The draw section keeps nothing from the cache, on this thread either.
    cache.EnterDrawCriticalSection();
    EXPECT_EQ(cache.AddToCache("/menu/Back.png", Picture(), 4), 1);
    EXPECT_NE(cache.GetCachedData("/menu/Back.png", 4), nullptr);
    cache.LeaveDrawCriticalSection();
}

TEST(ImageCache, ARecordLargerThanTheBudgetIsEvictedByTheNextInsertion)
{
    CDVDImageCacheManger cache(300);
    const auto pLarge = Picture(64);
    ASSERT_GT(pLarge->GetSize() + CDVDImageCacheManger::kRecordCost, 300u);
    ASSERT_EQ(cache.AddToCache("/large.png", pLarge, 0), 1); // taken even so
    ASSERT_EQ(cache.AddToCache("/small.png", Picture(1), 0), 1);
    EXPECT_EQ(cache.GetCachedData("/large.png", 0), nullptr);
    EXPECT_EQ(cache.GetTotal(), Picture(1)->GetSize() + CDVDImageCacheManger::kRecordCost);
}

// A reader draws what it looked up while a writer keeps inserting and evicting: every picture read
// stays whole while it is held. The writer goes on until the reader has read enough pictures, so that
// the two really overlap however the threads are scheduled.
TEST(ImageCache, ConcurrentReaderAndEvictorNeverSeeAFreedPicture)
{
    constexpr uint64_t kReads = 200;
    CDVDImageCacheManger cache(2000);
    std::atomic<bool> bStop = false;
    std::atomic<uint64_t> nSeen = 0;
    std::thread writer([&] {
        // The bound only keeps a reader that never finds anything from hanging the test.
        for (int i = 0; i < 4000 || (nSeen < kReads && i < 10'000'000); ++i)
            cache.AddToCache("/p" + std::to_string(i % 50) + ".png", Picture(8 + i % 5), i % 7);
        bStop = true;
    });
    while (!bStop) {
        for (int i = 0; i < 50; ++i) {
            for (int nKey = 0; nKey < 7; ++nKey) {
                if (const auto pImage = cache.GetCachedData("/p" + std::to_string(i) + ".png", nKey)) {
                    uint64_t nSum = 0;
                    for (uint32_t row = 0; row < pImage->GetHeight(); ++row)
                        nSum += pImage->GetBits(row)[0];
                    EXPECT_EQ(nSum, 4u * 3); // blue byte 3 in every row
                    ++nSeen;
                }
            }
        }
    }
    writer.join();
    EXPECT_GE(nSeen.load(), kReads) << "the reader found too few pictures while the writer ran";
}

} // namespace
