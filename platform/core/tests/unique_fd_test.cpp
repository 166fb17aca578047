/*
 * Checks that UniqueFd closes each descriptor it owns exactly once, passes ownership on through
 * move and Release, and leaves errno alone when its own close fails.
 */
#include "core/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// fcntl with F_GETFD fails on a descriptor number that is not open, so this tells open from closed
// without changing the descriptor.
bool IsOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

int OpenNull()
{
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

TEST(UniqueFd, ClosesWhatItOwnsExactlyOnce)
{
    const int first = OpenNull();
    const int second = OpenNull();
    {
        UniqueFd a(first);
        UniqueFd b(second);
        b = std::move(a);
        EXPECT_FALSE(IsOpen(second)) << "the descriptor replaced by the move is closed";
        EXPECT_TRUE(IsOpen(first));
        EXPECT_FALSE(a.IsOpen());
        UniqueFd c(std::move(b));
        EXPECT_EQ(c.Get(), first);
    }
    EXPECT_FALSE(IsOpen(first)) << "the last owner closes it";

    UniqueFd kept(OpenNull());
    const int fd = kept.Release();
    // Release left kept empty, so this Reset has nothing to close.
    kept.Reset();
    EXPECT_TRUE(IsOpen(fd)) << "a released descriptor is the caller's";
    UniqueFd closing(fd);
    EXPECT_FALSE(closing.Close());
    EXPECT_FALSE(IsOpen(fd));
}

TEST(UniqueFd, ClosingKeepsErrno)
{
    // A close that fails (the descriptor is gone already) must not replace the error being reported.
    UniqueFd fd(OpenNull());
    ASSERT_EQ(close(fd.Get()), 0);
    errno = ENOSPC;
    fd.Reset();
    EXPECT_EQ(errno, ENOSPC);
}
