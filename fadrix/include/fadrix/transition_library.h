// The library's transitions as a numbered table of factories, and the plain C entry points through
// which the shell binds it (and, under the plug-in export name, the tables of plug-in libraries in
// the program folder's "Transition" folder). An entry's index is its transition's id.
#pragma once

#include <cstdint>

#include "fadrix/transition.h"

// What a library tells about itself; the caller zeroes it before each call.
struct _tagTransitionLibInfo {
    char szDescription[100];
    char szVersion[48];
    int32_t nCount;
    int32_t nReserved;
};
static_assert(sizeof(_tagTransitionLibInfo) == 156);

// Creates a new transition, allocated by the library that owns the factory and deleted through its
// virtual destructor; null when it cannot be allocated.
using CreateTransitionProc = CTransition* (*)();

// The signature of Fadrix_GetTransitionLibInfo and of a plug-in's Fadrix_GetExTransitionLibInfo:
// fills the record, and the table when it is not null (room for the count), and returns the count.
using GetTransitionLibInfoProc = int (*)(_tagTransitionLibInfo* info, CreateTransitionProc* table);

// The export a plug-in library offers its table under.
inline constexpr const char kTransitionPluginEntry[] = "Fadrix_GetExTransitionLibInfo";

extern "C" {
int Fadrix_GetTransitionLibInfo(_tagTransitionLibInfo* info, CreateTransitionProc* table);
int Fadrix_GetTransitionCount();
void Fadrix_FreeTransitionObject(CTransition* p);
}

// The built-in transition of the given id, or null when there is none (or it cannot be allocated).
CTransition* CreateCatalogueTransition(int id);
