#include "shellcore/photo_cache.h"

#include "core/event.h"
#include "cximage/ximage.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class PhotoCache : public ::testing::Test {
protected:
    std::string Photo(const std::string& strName, int w, int h)
    {
        CxImage image;
        image.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24);
        const std::string strPath = (m_folder / strName).string();
        image.Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
        return strPath;
    }
    fs::path IndexPath(const std::string& strPhoto) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.idx", CPhotoCache::HashPath(strPhoto) & 0xFF);
        return m_folder / "cache" / "PhotosCache" / name;
    }
    // The copy's path once the worker has made it; empty after a minute without (a sanitizer build on a
    // busy machine takes seconds a photo).
    static std::string WaitForCopy(CPhotoCache& cache, const std::string& strPhoto)
    {
        std::string strCopy;
        for (int i = 0; i < 1200 && (strCopy = cache.GetCachedPath(strPhoto)).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return strCopy;
    }
    uintmax_t IndexSize(const std::string& strPhoto) const
    {
        std::error_code ec;
        return fs::file_size(IndexPath(strPhoto), ec);
    }

    testsupport::ScratchFolder m_folder;
};

} // namespace

TEST_F(PhotoCache, OnlyPhotosBeyondTheLimitsGetACopy)
{
    CPhotoCache cache(m_folder / "cache");
    struct Case {
        int w, h;
        bool bCopied;
    };
    for (const Case c : {Case{1600, 1200, false}, Case{1601, 1200, true}, Case{1600, 1201, true}}) {
        const std::string strPhoto = Photo(std::to_string(c.w) + "x" + std::to_string(c.h) + ".jpg", c.w, c.h);
        ASSERT_EQ(cache.CachePhoto(strPhoto), 1);
        const std::string strCopy = cache.GetCachedPath(strPhoto);
        EXPECT_EQ(!strCopy.empty(), c.bCopied) << c.w << "x" << c.h;
        if (c.bCopied) {
            CxImage copy(strCopy.c_str(), CXIMAGE_FORMAT_JPG);
            EXPECT_LE(copy.GetWidth(), 1600u);
            EXPECT_LE(copy.GetHeight(), 1200u);
        }
    }
    // A large picture with transparency keeps it only in its own file.
    const std::string strClear = (m_folder / "clear.png").string();
    ASSERT_EQ(testsupport::RunTool({"convert", "-size", "1700x1300", "xc:none", strClear}).exitCode, 0);
    ASSERT_EQ(cache.CachePhoto(strClear), 1);
    EXPECT_EQ(cache.GetCachedPath(strClear), "");
}

TEST_F(PhotoCache, ACopyServesUntilThePhotoChanges)
{
    CPhotoCache cache(m_folder / "cache");
    const std::string strPhoto = Photo("big.jpg", 2000, 1500);
    ASSERT_EQ(cache.CachePhoto(strPhoto), 1);
    const uintmax_t nIndex = IndexSize(strPhoto);
    EXPECT_EQ(nIndex, 520u + 532u);
    ASSERT_EQ(cache.CachePhoto(strPhoto), 1); // up to date: nothing written
    EXPECT_EQ(IndexSize(strPhoto), nIndex);
    int bChanged = -1;
    EXPECT_FALSE(cache.GetCachedPath(strPhoto, &bChanged).empty());
    EXPECT_EQ(bChanged, 0);

    cache.m_nTargetWidth = 1920;
    cache.m_nTargetHeight = 1080;
    EXPECT_EQ(cache.GetCachedPath(strPhoto), strPhoto); // copies would be too small
    cache.m_nTargetWidth = 720;
    cache.m_nTargetHeight = 576;

    Photo("big.jpg", 2400, 1500);
    EXPECT_EQ(cache.GetCachedPath(strPhoto, &bChanged), "");
    EXPECT_EQ(bChanged, 1);
    ASSERT_EQ(cache.CachePhoto(strPhoto), 1); // copied again into the same record
    EXPECT_EQ(IndexSize(strPhoto), nIndex);
    EXPECT_FALSE(cache.GetCachedPath(strPhoto).empty());
}

TEST_F(PhotoCache, TheIndexRecordKeepsItsByteLayout)
{
    CPhotoCache cache(m_folder / "cache");
    const std::string strPhoto = Photo("layout.jpg", 2000, 1500);
    const timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 123'456'700}};
    ASSERT_EQ(utimensat(AT_FDCWD, strPhoto.c_str(), times, 0), 0);
    ASSERT_EQ(cache.CachePhoto(strPhoto), 1);
    const std::vector<uint8_t> index = testsupport::ReadBytes(IndexPath(strPhoto));
    ASSERT_EQ(index.size(), 520u + 532u);
    // After the 520-byte header: the photo's path at 0, its write time as a FILETIME at 260 (low half)
    // and 264, its size at 268 and the copy's path at 272, paths NUL-padded to 260 bytes.
    const uint8_t* record = index.data() + 520;
    const auto text = [&](size_t offset) { return std::string(reinterpret_cast<const char*>(record + offset)); };
    const auto number = [&](size_t offset) {
        return uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 | uint32_t(record[offset + 2]) << 16 |
               uint32_t(record[offset + 3]) << 24;
    };
    EXPECT_EQ(text(0), strPhoto);
    EXPECT_EQ(number(260) | uint64_t(number(264)) << 32, 133444736001234567ull);
    EXPECT_EQ(number(268), fs::file_size(strPhoto));
    EXPECT_EQ(text(272), cache.GetCachedPath(strPhoto));
}

// Sets the event when the worker has looked at a queue with photos in it and left them there.
class WatchedPhotoCache : public CPhotoCache {
public:
    using CPhotoCache::CPhotoCache;
    ~WatchedPhotoCache() override { StopThread(); }

    CEvent leftQueued;

protected:
    void OnWorkerIdle(size_t nQueued) override
    {
        if (nQueued > 0)
            leftQueued.Set();
    }
};

TEST_F(PhotoCache, TheWorkerCachesAddedPhotosUnlessPaused)
{
    WatchedPhotoCache cache(m_folder / "cache");
    const std::string strPhoto = Photo("queued.jpg", 1700, 1300);
    cache.SetPaused(1);
    cache.AddPhoto(strPhoto);
    ASSERT_TRUE(cache.leftQueued.Wait(60000)) << "the worker never looked at its queue";
    EXPECT_EQ(cache.GetCachedPath(strPhoto), "");
    cache.SetPaused(0);
    EXPECT_FALSE(WaitForCopy(cache, strPhoto).empty());
}

// The temporary folder setting changes on the GUI thread while the worker copies photos: each photo
// goes under the folder of its time, and without a folder nothing is cached.
TEST_F(PhotoCache, TheWorkerTakesTheFolderItIsGivenWhileItRuns)
{
    CPhotoCache cache;
    const std::string strFirst = Photo("first.jpg", 1700, 1300);
    EXPECT_EQ(cache.CachePhoto(strFirst), 0);
    EXPECT_EQ(cache.GetCachedPath(strFirst), "");

    const fs::path one = m_folder / "one", two = m_folder / "two";
    cache.SetFolderBase(one);
    const std::string strLast = Photo("last.jpg", 1700, 1300);
    for (const std::string& strPhoto : {Photo("queued0.jpg", 1700, 1300), Photo("queued1.jpg", 1700, 1300)})
        cache.AddPhoto(strPhoto);
    for (int i = 0; i < 200; ++i)
        cache.SetFolderBase(i % 2 ? one : two);
    cache.AddPhoto(strLast); // after the others, under the folder set last
    const std::string strCopy = WaitForCopy(cache, strLast);
    EXPECT_EQ(strCopy.rfind((one / "PhotosCache").string(), 0), 0u) << strCopy;

    cache.SetFolderBase(two);
    EXPECT_EQ(cache.GetCachedPath(strLast), ""); // the copies stay with the folder they were made in
    ASSERT_EQ(cache.CachePhoto(strLast), 1);
    EXPECT_EQ(cache.GetCachedPath(strLast).rfind((two / "PhotosCache").string(), 0), 0u);
}

TEST_F(PhotoCache, AVersionFileOfAnotherFormatEmptiesTheCache)
{
    const fs::path folder = m_folder / "cache" / "PhotosCache";
    fs::create_directories(folder);
    std::ofstream(folder / "000.idx") << "old";
    std::ofstream(folder / "pc_info.bin") << std::string(32, '\0');
    CPhotoCache cache(m_folder / "cache");
    ASSERT_EQ(cache.CheckVersionFile(), 1);
    EXPECT_FALSE(fs::exists(folder / "000.idx"));
    std::ifstream info(folder / "pc_info.bin", std::ios::binary);
    char record[32] = {};
    info.read(record, sizeof record);
    EXPECT_STREQ(record, "PC_Info");
    EXPECT_EQ(static_cast<unsigned char>(record[16]) | static_cast<unsigned char>(record[17]) << 8, 756);

    std::ofstream(folder / "001.idx") << "kept";
    ASSERT_EQ(cache.CheckVersionFile(), 1); // valid now: nothing is thrown away
    EXPECT_TRUE(fs::exists(folder / "001.idx"));
}

TEST(PhotoCacheSizes, ResampleAndHash)
{
    struct Case {
        int w, h, nw, nh;
    };
    for (const Case c : {Case{4000, 1000, 1600, 400}, Case{1000, 3000, 400, 1200}, Case{3200, 2400, 1600, 1200}}) {
        CxImage image;
        image.Create(static_cast<uint32_t>(c.w), static_cast<uint32_t>(c.h), 24);
        CPhotoCache::ResampleToLimit(image);
        EXPECT_EQ(image.GetWidth(), static_cast<uint32_t>(c.nw)) << c.w << "x" << c.h;
        EXPECT_EQ(image.GetHeight(), static_cast<uint32_t>(c.nh)) << c.w << "x" << c.h;
    }
    EXPECT_EQ(CPhotoCache::HashPath("ab"), 'a' + 'b');
    EXPECT_EQ(CPhotoCache::HashPath("\xE9"), -23); // bytes count as signed
    EXPECT_NE(CPhotoCache::HashPath("A") & 0xFF, CPhotoCache::HashPath("a") & 0xFF);
}
