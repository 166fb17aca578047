// The program's one clock for intervals: milliseconds of the steady clock, which never jumps with the
// wall clock. Only differences of two readings mean anything.
#pragma once

#include <cstdint>

uint64_t NowMs();
