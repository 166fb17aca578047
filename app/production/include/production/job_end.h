// How a production job ends. A job ends in exactly one of these ways and tells the user by its text.
#pragma once

#include <string_view>

enum class EJobEnd {
    Finished,
    Cancelled, // by the user; not an error to report
    Failed,    // the job's own text says why
};

// The fixed text of an end: what the log says of a finished job, what the user sees of a cancelled one.
// Empty for a failure, whose text is its reason.
std::string_view GetJobEndText(EJobEnd eEnd);
