#include "media/av_log_route.h"

#include "core/log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <string>

namespace {

void WriteToLog(void* pContext, int nLevel, const char* pszFormat, va_list args)
{
    if (nLevel > AV_LOG_WARNING)
        return;
    // The libraries build one line out of several calls; each thread gathers its own.
    thread_local std::string strLine;
    thread_local int bPrintPrefix = 1;
    char text[1024];
    av_log_format_line2(pContext, nLevel, pszFormat, args, text, sizeof text, &bPrintPrefix);
    strLine += text;
    if (!strLine.empty() && strLine.back() == '\n') {
        TheLog().WriteLine("libav: " + strLine);
        strLine.clear();
    }
}

} // namespace

void RouteAvLogToLog()
{
    av_log_set_callback(WriteToLog);
}
