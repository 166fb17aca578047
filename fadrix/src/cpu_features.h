// What the processor offers beyond the instructions every build may use.
#pragma once

#if defined(__x86_64__)
bool HaveAvx2();
#endif
