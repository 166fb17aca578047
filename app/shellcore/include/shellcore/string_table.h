// The built-in English string table: every text the program shows, by string id. A language file
// overrides it (shellcore/localization.h). Each subsystem keeps its texts in its own list
// (shellcore/*_strings.inc); code names the ids, never bare numbers.
#pragma once

#include <cstdint>

enum StringId : uint32_t {
#define LUMIVANE_STRING(name, id, text) name = id,
#include "shellcore/strings.inc"
#undef LUMIVANE_STRING
};

// The English text of an id; null when the table has none.
const char* FindBuiltinString(uint32_t nID);

// Called when code asks for an id the table lacks (after the fault is logged); tests make it fail
// the test. Null restores the default, which only logs.
using MissingStringHandler = void (*)(uint32_t nID);
void SetMissingStringHandler(MissingStringHandler pfnHandler);
// Logs the missing id and calls the handler.
void ReportMissingString(uint32_t nID);
