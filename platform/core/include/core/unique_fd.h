// Owns one file descriptor and closes it when it goes, so that every exit of a function closes what
// it opened without a close written on each path.
#pragma once

#include <system_error>
#include <utility>

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes the descriptor held (if any) and takes fd. errno is kept, so that a caller may close on
    // its way out and still report the error that made it leave.
    void Reset(int fd = -1);
    // Closes now and reports what close said: a writer must, since the last data may fail only there.
    std::error_code Close();

private:
    int m_fd = -1;
};
