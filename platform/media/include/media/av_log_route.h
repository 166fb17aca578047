// The FFmpeg libraries write their own warnings and errors to stderr, where a command-line tool's
// user reads them as the tool's. This sends them to the program's log instead (dropped while the log
// is closed); their meaning for the user the caller reports itself.
#pragma once

// Process-wide; call once at start-up, before any media file is opened.
void RouteAvLogToLog();
