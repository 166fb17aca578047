// The thumbnail list loader: the column texts, walking a list on its thread, and stopping.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "korrin/dvd_image.h"
#include "korrin/image_load_manager.h"
#include "pictures_fixture.h"

namespace {

TEST(ImageLoadColumns, DimensionsAndSizesAreFormattedForTheList)
{
    EXPECT_EQ(CImageLoadManager::FormatDimensions(640, 480), "  640 x 480");
    EXPECT_EQ(CImageLoadManager::FormatDimensions(64, 48), "   64 x 48");
    EXPECT_EQ(CImageLoadManager::FormatDimensions(12345, 100), "12345 x 100");
    EXPECT_EQ(CImageLoadManager::FormatFileSize(1), "1 KB");
    EXPECT_EQ(CImageLoadManager::FormatFileSize(1048576), "1,024 KB");
    EXPECT_EQ(CImageLoadManager::FormatFileSize(0), "0 KB");
    EXPECT_EQ(CImageLoadManager::FormatFileSize(1000u * 1024 * 1024), "1,024,000 KB");
}

// A list of photos, some items without one; it can hold up the walk at an item.
class TestList : public CImageLoadList {
public:
    std::vector<std::unique_ptr<CDVDImage>> photos; // null: an item without a photo
    std::atomic<int> nBlockAt = -1;
    std::atomic<bool> bRelease = false;
    mutable std::atomic<bool> bHeld = false; // the walk has reached the held item

    int GetItemCount() const override { return int(photos.size()); }
    CDVDImage* GetItemPhoto(int nItem) const override
    {
        if (nItem == nBlockAt)
            bHeld = true;
        while (nItem == nBlockAt && !bRelease)
            std::this_thread::yield();
        return photos[size_t(nItem)].get();
    }
};

TEST(ImageLoadManager, WalksEveryPhotoItemAndSkipsTheOthers)
{
    PictureFolder folder;
    TestList list;
    for (int i = 0; i < 3; ++i) {
        if (i == 1) {
            list.photos.push_back(nullptr);
            continue;
        }
        auto pPhoto = std::make_unique<CDVDImage>(nullptr);
        pPhoto->Put_strPathName(folder.Photo(64 + i, 48));
        list.photos.push_back(std::move(pPhoto));
    }
    std::mutex mutex;
    std::vector<CImageLoadResult> results;
    CImageLoadManager manager(true, 1, 2, 3, 4, 5);
    ASSERT_TRUE(manager.StartLoadImageThread(&list, [&](const CImageLoadResult& r) {
        const std::lock_guard lock(mutex);
        results.push_back(r);
    }));
    while (manager.IsThreadStarted()) // the walk ends by itself
        std::this_thread::yield();
    manager.WaitForThreadTerminated();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].nItem, 2);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, ""},
        {2, "   66 x 48"},
        {3, "photo_66x48.jpg"},
        {5, folder.Path("").substr(0, folder.Path("").size() - 1)},
        {4, "1 KB"}};
    EXPECT_EQ(results[1].columns, expected);
    EXPECT_TRUE(list.photos[0]->GetThumbnail(true, false)); // made on the loader's thread

    EXPECT_FALSE(manager.StartLoadImageThread(nullptr, [](const CImageLoadResult&) {}));
}

TEST(ImageLoadManager, StoppingLeavesTheRemainingItemsAndTheDestructorJoins)
{
    TestList list;
    for (int i = 0; i < 5; ++i)
        list.photos.push_back(std::make_unique<CDVDImage>(nullptr)); // no path: no thumbnail, quick
    list.nBlockAt = 2;
    std::atomic<int> nDone = 0;
    {
        CImageLoadManager manager(false, 0, 1, 2, 3, 4);
        ASSERT_TRUE(manager.StartLoadImageThread(&list, [&](const CImageLoadResult& r) {
            EXPECT_EQ(r.columns.size(), 2u); // the record kind fills date and dimensions only
            ++nDone;
        }));
        while (!list.bHeld) // stopping before the walk reaches the held item would end it there
            std::this_thread::yield();
        EXPECT_EQ(nDone, 2);
        EXPECT_TRUE(manager.IsThreadStarted());
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            list.bRelease = true;
        });
        manager.WaitForThreadTerminated(); // the held item completes, then the walk stops
        release.join();
    }
    EXPECT_EQ(nDone, 3);

    TestList empty;
    CImageLoadManager manager(true, 0, 1, 2, 3, 4);
    ASSERT_TRUE(manager.StartLoadImageThread(&empty, [](const CImageLoadResult&) { ADD_FAILURE(); }));
} // the destructor stops and joins the thread

// A caller that stops the walk keeps its events flowing: the pump runs, with the caller's input
// choice, until the held item is done; a restart walks the list again from its first item.
TEST(ImageLoadManager, WaitingRunsThePumpWithTheInputChoiceAndRestartWalksAgain)
{
    TestList list;
    for (int i = 0; i < 3; ++i)
        list.photos.push_back(std::make_unique<CDVDImage>(nullptr));
    for (const int bAllowInput : {0, 1}) {
        list.nBlockAt = 1;
        list.bRelease = false;
        list.bHeld = false;
        std::atomic<int> nDone = 0;
        CImageLoadManager manager(false, 0, 1, 2, 3, 4);
        std::vector<bool> pumped;
        manager.SetWaitPump([&](bool bInput) {
            pumped.push_back(bInput);
            list.bRelease = true; // the worker finishes its item once the caller has pumped
        });
        ASSERT_TRUE(manager.StartLoadImageThread(&list, [&](const CImageLoadResult&) { ++nDone; }));
        while (!list.bHeld)
            std::this_thread::yield();
        manager.WaitForThreadTerminated(bAllowInput);
        ASSERT_FALSE(pumped.empty());
        EXPECT_EQ(pumped.front(), bAllowInput == 1);
        EXPECT_EQ(nDone, 2);
        EXPECT_FALSE(manager.IsThreadStarted());

        list.nBlockAt = -1;
        nDone = 0;
        ASSERT_TRUE(manager.WaitForThreadTerminatedAndRestart(&list, [&](const CImageLoadResult&) { ++nDone; }));
        while (manager.IsThreadStarted())
            std::this_thread::yield();
        manager.WaitForThreadTerminated(bAllowInput);
        EXPECT_EQ(nDone, 3);
    }
}

// A list that sets the loader's break while its item is being read: the walk finishes that item and
// ends without being joined, and reports the end through the load-over flag.
class BreakingList : public TestList {
public:
    CImageLoadManager* pManager = nullptr;
    int nBreakAt = -1;
    CDVDImage* GetItemPhoto(int nItem) const override
    {
        if (nItem == nBreakAt)
            pManager->SetBreakEvent();
        return TestList::GetItemPhoto(nItem);
    }
};

TEST(ImageLoadManager, ABreakEndsTheWalkWithoutJoiningAndSetsLoadOver)
{
    BreakingList list;
    for (int i = 0; i < 5; ++i)
        list.photos.push_back(std::make_unique<CDVDImage>(nullptr));
    CImageLoadManager manager(false, 0, 1, 2, 3, 4);
    list.pManager = &manager;
    list.nBreakAt = 1;
    std::atomic<int> nDone = 0;
    manager.ResetLoadOverEvent();
    EXPECT_FALSE(manager.IsLoadOver());
    ASSERT_TRUE(manager.StartLoadImageThread(&list, [&](const CImageLoadResult&) { ++nDone; }));
    while (!manager.IsLoadOver())
        std::this_thread::yield();
    EXPECT_EQ(nDone, 2);

    // A cleared break lets the next walk run to the end.
    manager.ResetLoadOverEvent();
    list.nBreakAt = -1;
    manager.ResetBreakEvent();
    nDone = 0;
    ASSERT_TRUE(manager.StartLoadImageThread(&list, [&](const CImageLoadResult&) { ++nDone; }));
    while (!manager.IsLoadOver())
        std::this_thread::yield();
    EXPECT_EQ(nDone, 5);
}

} // namespace
