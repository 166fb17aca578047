/*
 * Converts between Unix seconds, FILETIME counts of 100-nanosecond ticks since 1601-01-01, and a
 * broken-down SystemTime, with std::chrono calendar types doing the date arithmetic and no time
 * zone applied.
 */
#include "core/files.h"

#include <chrono>

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11'644'473'600;
// The last second a FILETIME can hold.
constexpr int64_t kMaxFileTimeSeconds = static_cast<int64_t>(UINT64_MAX / kTicksPerSecond) - kEpochDifference;

} // namespace

FileTime FileTimeFromUnix(int64_t nSeconds, uint32_t nNanoseconds)
{
    // Times before 1601 clamp to 0 and times past the FILETIME range clamp to UINT64_MAX, so the
    // multiplication below cannot overflow.
    if (nSeconds < -kEpochDifference)
        return 0;
    if (nSeconds >= kMaxFileTimeSeconds)
        return UINT64_MAX;
    // Example: Unix second 0 with 500 ns gives 11644473600 times 10^7 plus 5 ticks; the modulo
    // drops whole seconds passed in as nanoseconds.
    return static_cast<uint64_t>(nSeconds + kEpochDifference) * kTicksPerSecond + nNanoseconds % 1'000'000'000 / 100;
}

int64_t UnixSecondsFromFileTime(FileTime ft)
{
    return static_cast<int64_t>(ft / kTicksPerSecond) - kEpochDifference;
}

SystemTime SystemTimeFromFileTime(FileTime ft)
{
    using namespace std::chrono;
    const int64_t nSeconds = UnixSecondsFromFileTime(ft);
    // Flooring instead of truncating keeps the day right for seconds before 1970 and leaves
    // nSecondOfDay in 0 to 86399.
    const sys_days day = floor<days>(sys_seconds(seconds(nSeconds)));
    const year_month_day ymd(day);
    const int64_t nSecondOfDay = nSeconds - duration_cast<seconds>(day.time_since_epoch()).count();

    SystemTime st;
    st.wYear = static_cast<uint16_t>(static_cast<int>(ymd.year()));
    st.wMonth = static_cast<uint16_t>(static_cast<unsigned>(ymd.month()));
    st.wDay = static_cast<uint16_t>(static_cast<unsigned>(ymd.day()));
    st.wDayOfWeek = static_cast<uint16_t>(weekday(day).c_encoding());
    st.wHour = static_cast<uint16_t>(nSecondOfDay / 3600);
    st.wMinute = static_cast<uint16_t>(nSecondOfDay / 60 % 60);
    st.wSecond = static_cast<uint16_t>(nSecondOfDay % 60);
    // Each millisecond is 10,000 ticks of the part below a second.
    st.wMilliseconds = static_cast<uint16_t>(ft % kTicksPerSecond / 10'000);
    return st;
}

std::optional<FileTime> FileTimeFromSystemTime(const SystemTime& st)
{
    using namespace std::chrono;
    // Month and day are left to year_month_day::ok, which also rejects dates such as 31 April or
    // 29 February in a common year.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
        st.wMilliseconds > 999)
        return std::nullopt;
    const year_month_day ymd(year(st.wYear), month(st.wMonth), day(st.wDay));
    if (!ymd.ok())
        return std::nullopt;
    const int64_t nSeconds = duration_cast<seconds>(sys_days(ymd).time_since_epoch()).count() + st.wHour * 3600 +
                             st.wMinute * 60 + st.wSecond;
    return FileTimeFromUnix(nSeconds, st.wMilliseconds * 1'000'000u);
}
