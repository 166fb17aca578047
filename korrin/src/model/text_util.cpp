#include "text_util.h"

std::string CutUtf8(std::string text, size_t nMaxBytes)
{
    if (text.size() <= nMaxBytes)
        return text;
    size_t end = nMaxBytes;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string WithoutTrailingSeparator(std::string strPath)
{
    while (strPath.size() > 1 && (strPath.back() == '/' || strPath.back() == '\\'))
        strPath.pop_back();
    return strPath;
}
