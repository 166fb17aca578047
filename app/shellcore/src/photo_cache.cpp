/*
 * Keeps shrunken JPEG copies of large photos in a PhotosCache folder, filled by a worker thread
 * that the constructor starts and the destructor stops. AddPhoto queues a path. The worker takes
 * one path at a time, and CachePhoto saves the copy and records it in one of 256 index files
 * chosen by HashPath. GetCachedPath reads the same index and returns the copy only while the
 * photo's stamp matches and the copy exists. m_lock guards the base folder, the queue and the
 * flags. The busy flag turns lookups away while a copy is being made.
 */
#include "shellcore/photo_cache.h"

#include "core/files.h"
#include "core/log.h"
#include "core/nocase.h"
#include "core/unique_fd.h"
#include "cximage/ximage.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeaderBytes = 520;
constexpr size_t kPathBytes = 260;
constexpr uint32_t kFormatNumber = 756;

// A record of an index file: the photo's path, its stamp (32-bit little-endian numbers) and the path
// of its copy, each path NUL-padded to kPathBytes.
constexpr size_t kRecordPhoto = 0;
// Offsets in a record: photo path at 0, time low at 260, time high at 264, size at 268, copy path
// at 272, ending at 532.
constexpr size_t kRecordTimeLow = kRecordPhoto + kPathBytes;
constexpr size_t kRecordTimeHigh = kRecordTimeLow + 4;
constexpr size_t kRecordSize = kRecordTimeHigh + 4;
constexpr size_t kRecordCopy = kRecordSize + 4;
constexpr size_t kRecordBytes = kRecordCopy + kPathBytes;
static_assert(kRecordBytes == 532, "the record size of the cache's index files");

// The version file "pc_info.bin": a NUL-padded tag and the format number.
constexpr size_t kVersionTagBytes = 16;
constexpr size_t kVersionFormat = kVersionTagBytes;
constexpr size_t kVersionBytes = 32;

// A photo's identity in the index: its last-write time as a file time and its size.
struct PhotoStamp {
    uint32_t dwTimeLow = 0, dwTimeHigh = 0, dwSize = 0;
    bool operator==(const PhotoStamp&) const = default;
};

// A photo that cannot be stat'ed gets a default-built stamp.
PhotoStamp StampOf(const std::string& strPath)
{
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0)
        return {};
    const FileTime ft = FileTimeFromUnix(st.st_mtim.tv_sec, static_cast<uint32_t>(st.st_mtim.tv_nsec));
    return {FileTimeLow(ft), FileTimeHigh(ft), static_cast<uint32_t>(st.st_size)};
}

uint32_t Get32(const uint8_t* p)
{
    // Reads little-endian, so the bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string FieldText(const uint8_t* p, size_t nBytes = kPathBytes)
{
    // A field is read up to its first NUL or its full width, so a path that fills all 260 bytes
    // needs no NUL.
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), nBytes));
}

struct PhotoCacheVersion {
    std::string strTag;
    uint32_t nFormat = 0;
    bool operator==(const PhotoCacheVersion&) const = default;
};

const PhotoCacheVersion kCurrentVersion{"PC_Info", kFormatNumber};

PhotoCacheVersion ReadVersion(const uint8_t* p)
{
    return {FieldText(p, kVersionTagBytes), Get32(p + kVersionFormat)};
}

void WriteVersion(const PhotoCacheVersion& version, uint8_t* p)
{
    std::memset(p, 0, kVersionBytes);
    // At most 15 tag bytes are copied, so the tag field always ends with a NUL.
    std::memcpy(p, version.strTag.data(), std::min(version.strTag.size(), kVersionTagBytes - 1));
    Put32(p + kVersionFormat, version.nFormat);
}

struct PhotoCacheRecord {
    std::string strPhoto, strCopy;
    PhotoStamp stamp;
};

PhotoCacheRecord ReadRecord(const uint8_t* p)
{
    return {FieldText(p + kRecordPhoto),
            FieldText(p + kRecordCopy),
            {Get32(p + kRecordTimeLow), Get32(p + kRecordTimeHigh), Get32(p + kRecordSize)}};
}

void WriteRecord(const PhotoCacheRecord& record, uint8_t* p)
{
    std::memset(p, 0, kRecordBytes);
    // Paths longer than kPathBytes are cut, and such a field carries no NUL.
    std::memcpy(p + kRecordPhoto, record.strPhoto.data(), std::min(record.strPhoto.size(), kPathBytes));
    Put32(p + kRecordTimeLow, record.stamp.dwTimeLow);
    Put32(p + kRecordTimeHigh, record.stamp.dwTimeHigh);
    Put32(p + kRecordSize, record.stamp.dwSize);
    std::memcpy(p + kRecordCopy, record.strCopy.data(), std::min(record.strCopy.size(), kPathBytes));
}

// The index's records, read whole (an index holds a few hundred at most).
std::vector<uint8_t> ReadIndex(int fd)
{
    struct stat st {};
    // A file that is shorter than the header, or that reads short, gives an empty vector, which
    // CachePhoto treats as a fresh index.
    if (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) < kHeaderBytes)
        return {};
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    if (::pread(fd, data.data(), data.size(), 0) != static_cast<ssize_t>(data.size()))
        return {};
    return data;
}

// The first record of the photo (paths compared without case over their stored length), or -1.
long FindRecord(const std::vector<uint8_t>& index, const std::string& strPath)
{
    // The lookup key is cut to the stored width so that long paths still match their clipped
    // field.
    const std::string strKey = strPath.substr(0, kPathBytes);
    for (size_t off = kHeaderBytes; off + kRecordBytes <= index.size(); off += kRecordBytes) {
        if (EqualNoCase(FieldText(index.data() + off), strKey))
            return static_cast<long>(off);
    }
    return -1;
}

std::string CopyName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto nTick =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    char name[64];
    // Builds the name from the local year modulo 1000, then the month, day, hour, minute and
    // second, then '_' and the steady clock's milliseconds modulo 1000.
    std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d%02d_%03d.jpg", (local.tm_year + 1900) % 1000,
                  (local.tm_mon + 1) % 13, local.tm_mday & 31, local.tm_hour % 25, local.tm_min % 61, local.tm_sec % 61,
                  static_cast<int>(nTick % 1000));
    return name;
}

} // namespace

CPhotoCache::CPhotoCache(fs::path base) : m_base(std::move(base))
{
    // The worker starts here and runs until StopThread, which the destructor calls.
    m_thread = std::thread(&CPhotoCache::PhotoCacheThreadProc, this);
}

CPhotoCache::~CPhotoCache()
{
    StopThread();
}

fs::path CPhotoCache::Folder() const
{
    std::lock_guard lock(m_lock);
    // An empty base turns the cache off: CheckVersionFile, CachePhoto and GetCachedPath then
    // return without touching the disk.
    return m_base.empty() ? fs::path() : m_base / "PhotosCache";
}

void CPhotoCache::SetFolderBase(const fs::path& base)
{
    std::lock_guard lock(m_lock);
    m_base = base;
}

int CPhotoCache::AddPhoto(const std::string& strPath)
{
    {
        std::lock_guard lock(m_lock);
        m_arrQueue.push_back(strPath);
    }
    m_wake.notify_one();
    return 1;
}

void CPhotoCache::SetPaused(int bPaused)
{
    {
        std::lock_guard lock(m_lock);
        m_bPaused = bPaused;
    }
    m_wake.notify_one();
}

int CPhotoCache::IsPaused() const
{
    std::lock_guard lock(m_lock);
    return m_bPaused;
}

void CPhotoCache::SetBusy(int bBusy)
{
    std::lock_guard lock(m_lock);
    m_bBusy = bBusy;
}

int CPhotoCache::IsBusy() const
{
    std::lock_guard lock(m_lock);
    return m_bBusy;
}

void CPhotoCache::StopThread()
{
    {
        std::lock_guard lock(m_lock);
        m_bStop = 1;
    }
    m_wake.notify_one();
    // Paths still in the queue are left unprocessed when the thread stops.
    if (m_thread.joinable())
        m_thread.join();
}

void CPhotoCache::PhotoCacheThreadProc()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        // Paused: look again every 300 ms; otherwise sleep until there is work or the end.
        m_wake.wait_for(lock, std::chrono::milliseconds(300),
                        [this] { return m_bStop || (!m_bPaused && !m_arrQueue.empty()); });
        if (m_bStop)
            return;
        if (m_bPaused || m_arrQueue.empty()) {
            // Reached only when the wait timed out, either while paused or with nothing queued;
            // the worker reports the queue length and waits again.
            OnWorkerIdle(m_arrQueue.size());
            continue;
        }
        const std::string strPath = std::move(m_arrQueue.front());
        m_arrQueue.pop_front();
        // The lock is dropped while caching so that AddPhoto, SetPaused and lookups are not held
        // up by image work.
        lock.unlock();
        if (!strPath.empty())
            CachePhoto(strPath);
        lock.lock();
    }
}

int32_t CPhotoCache::HashPath(const std::string& strPath)
{
    // Sums the characters as signed bytes, and callers keep the low eight bits. Example: "ab" sums
    // to 97 + 98 = 195, so its index file is 195.idx.
    int32_t nSum = 0;
    for (const char c : strPath)
        nSum += static_cast<signed char>(c);
    return nSum;
}

void CPhotoCache::ResampleToLimit(CxImage& image)
{
    const double w = image.GetWidth(), h = image.GetHeight();
    if (w == 0 || h == 0)
        return;
    // Taking the smaller scale keeps both sides within the limits and keeps the aspect ratio. With
    // an 800 by 600 limit, 4000 by 3000 scales by 0.2 to 800 by 600, and 1000 by 400 scales by 0.8
    // to 800 by 320.
    const double fx = m_nMaxWidth / w, fy = m_nMaxHeight / h;
    const double f = fx <= fy ? fx : fy;
    image.Resample(static_cast<int32_t>(w * f + 0.5), static_cast<int32_t>(h * f + 0.5), CXIMAGE_RESAMPLE_BILINEAR);
}

int CPhotoCache::CheckVersionFile()
{
    const fs::path folder = Folder();
    if (folder.empty())
        return 1;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path info = folder / "pc_info.bin";
    uint8_t record[kVersionBytes] = {};
    bool bValid = false;
    if (const UniqueFd fd(::open(info.c_str(), O_RDONLY | O_CLOEXEC)); fd.IsOpen())
        bValid = ::read(fd.Get(), record, sizeof record) == sizeof record && ReadVersion(record) == kCurrentVersion;
    if (!bValid) {
        // A missing or mismatched version clears every cached copy and index before the new
        // version file is written.
        CDVDProject::RemoveAllDirectories(folder.string());
        fs::create_directories(folder, ec);
        WriteVersion(kCurrentVersion, record);
        const UniqueFd fd(::open(info.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.IsOpen() && ::write(fd.Get(), record, sizeof record) != sizeof record)
            TheLog().WriteError("Cannot write %s", info.c_str());
    }
    return 1;
}

int CPhotoCache::CachePhoto(const std::string& strPath)
{
    {
        std::lock_guard lock(m_lock);
        // While paused or busy, the path is dropped rather than queued again, and 0 is returned.
        if (m_bPaused || m_bBusy)
            return 0;
        m_bBusy = 1;
    }
    // Every later exit goes through fnDone, so the busy flag is cleared on each of them.
    const auto fnDone = [this](int nResult) {
        SetBusy(0);
        return nResult;
    };
    const fs::path folder = Folder();
    if (folder.empty())
        return fnDone(0);
    const PhotoStamp stamp = StampOf(strPath);
    const int nIndex = HashPath(strPath) & 0xFF;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.idx", nIndex);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const UniqueFd fd(::open((folder / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.IsOpen())
        return fnDone(0);
    std::vector<uint8_t> index = ReadIndex(fd.Get());
    if (index.empty()) {
        // A new or unreadable index first gets a zeroed header, so that appended records land
        // after it.
        index.assign(kHeaderBytes, 0);
        if (::pwrite(fd.Get(), index.data(), index.size(), 0) != static_cast<ssize_t>(index.size()))
            return fnDone(0);
    }
    const long nFound = FindRecord(index, strPath);
    if (nFound >= 0) {
        const PhotoCacheRecord record = ReadRecord(index.data() + nFound);
        // An unchanged photo whose copy still exists needs no new work.
        if (record.stamp == stamp && fs::exists(record.strCopy, ec))
            return fnDone(1);
    }
    // A JPEG copy would lose a photo's transparency, which preparation lays over the album's background.
    CxImage image(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN);
    // Only photos larger than the limits get a copy; smaller or unreadable ones return 1 with no
    // record written.
    if (image.IsValid() && !image.GetPhotoHadAlpha() &&
        (static_cast<int>(image.GetWidth()) > m_nMaxWidth || static_cast<int>(image.GetHeight()) > m_nMaxHeight)) {
        ResampleToLimit(image);
        char sub[8];
        std::snprintf(sub, sizeof sub, "%03d", nIndex);
        fs::create_directories(folder / sub, ec);
        const std::string strCopy = (folder / sub / CopyName()).string();
        if (image.Save(strCopy.c_str(), CXIMAGE_FORMAT_JPG)) {
            uint8_t record[kRecordBytes];
            WriteRecord({strPath, strCopy, stamp}, record);
            // A stale record for the photo is overwritten in place; otherwise the new record is
            // appended at the end of the file.
            const off_t nOffset = nFound >= 0 ? nFound : static_cast<off_t>(index.size());
            if (::pwrite(fd.Get(), record, sizeof record, nOffset) != static_cast<ssize_t>(sizeof record))
                TheLog().WriteError("Cannot write the photo cache index %s", name);
        }
    }
    return fnDone(1);
}

std::string CPhotoCache::GetCachedPath(const std::string& strPath, int* pChanged)
{
    if (pChanged)
        *pChanged = 0;
    // While a copy is being made, nothing is returned.
    if (IsBusy())
        return {};
    // Without pChanged, a target larger than the limits would need more detail than a copy holds,
    // so the original path is returned.
    if (!pChanged && (m_nTargetWidth > m_nMaxWidth || m_nTargetHeight > m_nMaxHeight))
        return strPath;
    const fs::path folder = Folder();
    if (folder.empty())
        return {};
    char name[16];
    std::snprintf(name, sizeof name, "%03d.idx", HashPath(strPath) & 0xFF);
    const UniqueFd fd(::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        return {};
    const std::vector<uint8_t> index = ReadIndex(fd.Get());
    const long nFound = FindRecord(index, strPath);
    if (nFound < 0)
        return {};
    const PhotoCacheRecord record = ReadRecord(index.data() + nFound);
    std::error_code ec;
    if (record.stamp == StampOf(strPath))
        return fs::exists(record.strCopy, ec) ? record.strCopy : std::string();
    // A record whose stamp no longer matches means the photo has changed since it was cached.
    if (pChanged)
        *pChanged = 1;
    return {};
}
