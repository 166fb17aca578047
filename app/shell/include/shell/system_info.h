// The start-up's log lines about the program and the system it runs on.
#pragma once

// "Software Information:" with the program's name, version and build, then the system's lines from
// uname (left out when uname fails, with an error line).
void LogSystemInformation();
