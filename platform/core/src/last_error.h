// errno as a std::error_code, for the calls of the C library that report through it.
#pragma once

#include <cerrno>
#include <system_error>

inline std::error_code LastErrno()
{
    return {errno, std::generic_category()};
}
