// The base names of a family of transitions, one for each of its styles.
#pragma once

#include <span>

// Whether the family has a style of that number.
inline bool HasStyle(std::span<const char* const> names, int nStyle)
{
    return nStyle >= 0 && static_cast<size_t>(nStyle) < names.size();
}

// The style's base name; empty for a style the family does not have.
inline const char* StyleName(std::span<const char* const> names, int nStyle)
{
    return HasStyle(names, nStyle) ? names[static_cast<size_t>(nStyle)] : "";
}
