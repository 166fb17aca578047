// Timing an outside tool beside the work a benchmark measures.
#pragma once

#include <string>
#include <vector>

// Runs the tool (argv, no shell) to its end, its messages to stderr; the seconds it took, or a negative
// value when it could not start or exited with other than 0.
double TimedToolSeconds(std::vector<std::string> argv);
