/*
 * Turns a DES callback error into log lines of at most 1024 characters: one line with the code in
 * hex and the description, and one more for extra info when there is any.
 */
#include "korrin/des_error_log.h"

#include "core/log.h"

#include <cstdio>

namespace {

constexpr size_t kMaxLine = 1024;

void WriteErrorLine(std::string strLine)
{
    // A longer line is cut to kMaxLine characters.
    if (strLine.size() > kMaxLine)
        strLine.resize(kMaxLine);
    TheLog().WriteError("%s", strLine.c_str());
}

std::string Hex(long nValue)
{
    char szBuffer[32];
    // The cast to unsigned prints a negative code as its unsigned bit pattern, so with 32-bit
    // unsigned -1 prints as 0xffffffff.
    std::snprintf(szBuffer, sizeof szBuffer, "0x%x", static_cast<unsigned>(nValue));
    return szBuffer;
}

// Turns each alternative of the extra info into text. The empty alternative gives an empty string.
struct ExtraText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& str) const { return str; }
    std::string operator()(int32_t n) const { return std::to_string(n); }
    std::string operator()(double d) const
    {
        char szBuffer[64];
        std::snprintf(szBuffer, sizeof szBuffer, "%lf", d);
        return szBuffer;
    }
};

} // namespace

HRESULT CDESErrorLog::LogError(long, const std::string& strDescription, long nErrorCode, HRESULT,
                               const ExtraInfo* pExtra)
{
    std::string strLine = "DES Callback Error: ErrorCode=" + Hex(nErrorCode);
    if (!strDescription.empty())
        strLine += " ErrorDesc=" + strDescription;
    WriteErrorLine(std::move(strLine));
    if (pExtra)
        WriteErrorLine("Des Callback Error:Extra info: " + std::visit(ExtraText{}, *pExtra));
    // The result is S_OK whatever the error was.
    return S_OK;
}
