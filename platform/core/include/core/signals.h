// Writing into a pipe whose reader has gone must be an error the writer sees (EPIPE), not a signal that
// ends the program. Everything that writes pipes or starts child processes calls this first.
#pragma once

// Sets SIGPIPE to ignored for the whole process; later calls do nothing.
void IgnoreSigPipe();
