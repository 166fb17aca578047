// A transition plug-in for the catalogue's tests. "Alpha" offers one transition (the built-in
// library's first, under the same name); "Empty" offers none.
#include "fadrix/transition_library.h"

#include <cstring>

namespace {

CTransition* CreateFirst()
{
    return CreateCatalogueTransition(0);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int Fadrix_GetExTransitionLibInfo(_tagTransitionLibInfo* info,
                                                                                    CreateTransitionProc* table)
{
    std::strcpy(info->szDescription, "test plug-in");
#ifdef TEST_PLUGIN_ALPHA
    info->nCount = 1;
    if (table)
        table[0] = &CreateFirst;
#else
    (void)table;
    (void)&CreateFirst;
    info->nCount = 0;
#endif
    return info->nCount;
}
