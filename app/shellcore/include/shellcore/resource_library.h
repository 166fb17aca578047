// The resource library: the program's pictures (the splash and About picture, the menu frame) in a Qt
// resource file beside the program.
#pragma once

#include <string>

// Its file name in the program folder.
inline std::string GetResourceDllName()
{
    return "Resquill_en.rcc";
}
